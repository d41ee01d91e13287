#include "Engine/Backend/Web/WebSave.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__
namespace {
// clang-format off
EM_JS(void, AskPageToFlush, (), { if (Module["ringfightFlush"]) Module["ringfightFlush"](); });
// clang-format on
}  // namespace
#endif

WebSave::WebSave(std::unique_ptr<KeyValueStore> store, std::function<void()> flush)
    : store_(std::move(store)), flush_(std::move(flush)) {}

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

}  // namespace Engine
