#include "Engine/Backend/Web/WebSave.h"

#include <string_view>
#include <utility>

#include "Engine/Backend/Web/WebSaveTexts.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

namespace {

// The page's one save, for the page's reports (it lives as long as the page).
WebSave* g_pageSave = nullptr;

std::string Fill(std::string_view pattern, std::string_view value) {
  std::string out(pattern);
  if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
  return out;
}

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, AskPageToFlush, (), { if (Module["ringfightFlush"]) Module["ringfightFlush"](); });
EM_JS(void, TellPageSaveAttached, (), {
  if (Module["ringfightOnSaveAttached"]) Module["ringfightOnSaveAttached"]();
});
// clang-format on
#endif

}  // namespace

WebSave::WebSave(std::unique_ptr<KeyValueStore> store, std::function<void()> flush)
    : store_(std::move(store)), flush_(std::move(flush)) {
  g_pageSave = this;
#ifdef __EMSCRIPTEN__
  TellPageSaveAttached();  // what the page found before main ran
#endif
}

WebSave::~WebSave() {
  if (g_pageSave == this) g_pageSave = nullptr;
}

void WebSave::RequestBrowserFlush() {
#ifdef __EMSCRIPTEN__
  AskPageToFlush();
#endif
}

void WebSave::SetInt(std::string_view key, int32_t value) {
  store_->SetInt(key, value);
  written_ = true;
}

void WebSave::CommitFrame() {
  store_->CommitFrame();  // a refused commit throws and its writes wait for the next frame
  if (!written_) return;
  written_ = false;
  ++flushes_;
  if (flush_) flush_();
}

void WebSave::SetProblem(Problem problem, std::string detail) {
  problem_ = problem;
  detail_ = std::move(detail);
}

std::string WebSave::PlayerProblemText() const {
  switch (problem_) {
    case Problem::None:
      return {};
    case Problem::StorageFull:
      return Fill(WebSaveTexts::CannotSave, WebSaveTexts::StorageFull);
    case Problem::StorageRefused:
      return Fill(WebSaveTexts::CannotSave,
                  Fill(WebSaveTexts::StorageRefused, detail_.empty() ? std::string_view("?") : detail_));
    case Problem::NoStorage:
      return WebSaveTexts::NoStorage;
    case Problem::Unreadable:
      return WebSaveTexts::Unreadable;
  }
  return {};
}

}  // namespace Engine

#ifdef __EMSCRIPTEN__
// The page's report on the browser's storage (web/pre.js): kind 0 when a copy went through again.
extern "C" EMSCRIPTEN_KEEPALIVE void ringfight_save_problem(int kind, const char* detail) {
  if (!Engine::g_pageSave || kind < 0 || kind > 4) return;
  Engine::g_pageSave->SetProblem(static_cast<Engine::WebSave::Problem>(kind), detail ? detail : "");
}
#endif
