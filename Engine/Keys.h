// The keys the game tells apart, whatever the backend calls them. Everything else is Other: it
// still counts as "a key went down" (the loading screen's tap to go on).
#pragma once

namespace Engine {

enum class Key {
  Other,
  Space,
  Enter,
  Escape,  // also a phone's back button
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  F11,
};

// Digit1 to Digit6 as 1 to 6; 0 for any other key.
inline int DigitOf(Key key) {
  switch (key) {
    case Key::Digit1:
      return 1;
    case Key::Digit2:
      return 2;
    case Key::Digit3:
      return 3;
    case Key::Digit4:
      return 4;
    case Key::Digit5:
      return 5;
    case Key::Digit6:
      return 6;
    default:
      return 0;
  }
}

}  // namespace Engine
