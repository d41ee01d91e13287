// WebProbe: what a test or a developer's console can ask the running game in the page, by name:
// the active scene, where an object is drawn and what its label says, a save key, and the frame
// loop's timings. Read-only; exported to the page as ringfight_* functions (see web/pre.js).
#pragma once

namespace Engine {

class Game;
class WebPlatform;
class WebSave;

class WebProbe {
 public:
  WebProbe() = delete;
  // The game the page's questions are about; the three must live as long as the page.
  static void Attach(Game& game, WebPlatform& platform, WebSave& save);
};

}  // namespace Engine
