#include "Engine/Backend/Web/WebProbe.h"

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "Engine/Backend/Web/WebPlatform.h"
#include "Engine/Backend/Web/WebSave.h"
#include "Engine/Game.h"
#include "Engine/Widgets.h"

namespace Engine {
namespace {

// Borrowed pointers, null until Attach runs, which sets the three together.
Game* g_game = nullptr;
WebPlatform* g_platform = nullptr;
WebSave* g_save = nullptr;
std::string g_answer;  // the last answer; the page copies it out before asking again

// Appends the text as a quoted JSON string. Bytes from 0x20 up, UTF-8 sequences included, pass
// unchanged apart from the quote and the backslash.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there
        // and be taken for a control character.
        if (static_cast<unsigned char>(c) < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", c);
          out += esc;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// Three decimals, so 12.34567 gives "12.346"; snprintf cuts a longer text at the buffer's size.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

// An object of the active or persistent scene by path from a root ("Canvas/Money"), by name,
// or by a path below the first object of that name ("Money/MoneyText").
SceneObject* FindObject(std::string_view pathOrName) {
  // All three ways are tried in the active scene before the persistent one, so an active object
  // wins over a persistent one of the same name.
  for (Scene* scene : {&g_game->ActiveScene(), &g_game->PersistentScene()}) {
    if (SceneObject* o = scene->Find(pathOrName)) return o;
    if (SceneObject* o = scene->FindDeep(pathOrName)) return o;
    // Only the first slash splits: "A/B/C" looks for an object A anywhere, then for the path "B/C"
    // below it.
    if (size_t slash = pathOrName.find('/'); slash != std::string_view::npos)
      if (SceneObject* top = scene->FindDeep(pathOrName.substr(0, slash)))
        if (SceneObject* o = top->Find(pathOrName.substr(slash + 1))) return o;
  }
  return nullptr;
}

}  // namespace

void WebProbe::Attach(Game& game, WebPlatform& platform, WebSave& save) {
  g_game = &game;
  g_platform = &platform;
  g_save = &save;
}

}  // namespace Engine

extern "C" {

// Gives -1 before Attach; the empty scene a Game starts with is built with index -1 too.
EMSCRIPTEN_KEEPALIVE int ringfight_scene() { return Engine::g_game ? Engine::g_game->ActiveScene().Index() : -1; }

// {"found":false} or {"found":true,"shown":..,"x":..,"y":..,"w":..,"h":..,"text":".."}: the drawn
// rectangle in the canvas's backing-store pixels, the text of its label (or of the first label below it).
EMSCRIPTEN_KEEPALIVE const char* ringfight_object(const char* pathOrName) {
  using namespace Engine;
  // Set first, so each early return below answers "not found" and not the previous question's
  // text.
  g_answer = "{\"found\":false}";
  if (!g_game || !pathOrName) return g_answer.c_str();
  SceneObject* o = FindObject(pathOrName);
  if (!o) return g_answer.c_str();
  Rect r = g_game->WindowRectOf(*o);
  g_answer = "{\"found\":true,\"shown\":";
  g_answer += o->ActiveInHierarchy() ? "true" : "false";
  g_answer += ",\"x\":" + Number(r.x) + ",\"y\":" + Number(r.y) + ",\"w\":" + Number(r.w) + ",\"h\":" + Number(r.h);
  g_answer += ",\"text\":";
  const TextLabel* label = o->GetComponent<TextLabel>();
  if (!label) label = o->GetComponentInChildren<TextLabel>(true);
  AppendJsonString(g_answer, label ? std::string_view(label->text) : std::string_view());
  g_answer += '}';
  return g_answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int ringfight_save_int(const char* key) {
  return Engine::g_game && key ? Engine::g_game->Store().GetInt(key) : 0;
}

// A value written as the rules write one, committed as at the end of a frame (and so copied to
// the browser's storage): the browser test's way to give the save a new moment.
EMSCRIPTEN_KEEPALIVE void ringfight_save_set_int(const char* key, int value) {
  if (!Engine::g_save || !key) return;
  Engine::g_save->SetInt(key, value);
  Engine::g_save->CommitFrame();
}

// Tick counts and times run from the last reset, and the averages are 0 while no tick has been
// counted.
EMSCRIPTEN_KEEPALIVE const char* ringfight_stats() {
  using namespace Engine;
  g_answer = "{";
  if (g_platform) {
    g_answer += "\"ticks\":" + std::to_string(g_platform->TickCount());
    g_answer += ",\"avgTickMs\":" + Number(g_platform->AverageTickMs());
    g_answer += ",\"maxTickMs\":" + Number(g_platform->MaxTickMs());
    g_answer += ",\"drawnTicks\":" + std::to_string(g_platform->DrawnTickCount());
    g_answer += ",\"avgDrawnTickMs\":" + Number(g_platform->AverageDrawnTickMs());
    g_answer += ",\"presented\":" + std::to_string(g_platform->Sdl().PresentedFrames());
    g_answer += ",\"steps\":" + std::to_string(g_platform->Sdl().Steps().Steps());
    g_answer += ",\"renderer\":";
    AppendJsonString(g_answer, g_platform->RendererName());
  }
  // The leading comma relies on the platform's fields standing before it, which holds because
  // Attach sets all three pointers together.
  if (g_save) g_answer += ",\"flushRequests\":" + std::to_string(g_save->FlushRequests());
  if (g_game) {
    g_answer += ",\"frame\":" + std::to_string(g_game->FrameCount());
    g_answer += ",\"outputW\":" + std::to_string(g_game->GetViewport().width);
    g_answer += ",\"outputH\":" + std::to_string(g_game->GetViewport().height);
  }
  g_answer += '}';
  return g_answer.c_str();
}

// Clears only the tick times and tick counts; presented frames, steps, flush requests and the
// frame number run on.
EMSCRIPTEN_KEEPALIVE void ringfight_reset_stats() {
  if (Engine::g_platform) Engine::g_platform->ResetTickStats();
}

}  // extern "C"
