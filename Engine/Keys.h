// The keys the game tells apart, whatever the backend calls them. Everything else is Other: it
// still counts as "a key went down" (the loading screen's tap to go on). A game controller's
// buttons arrive as keys too: A as Enter, B (and Start) as Escape, the D-pad as the arrows.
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
  Digit7,
  F11,
  Up,
  Down,
  Left,
  Right,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
};

// The key of a letter, 'A' to 'Z' (either case); Other for anything else.
inline Key LetterKey(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return Key::Other;
  return static_cast<Key>(static_cast<int>(Key::A) + (letter - 'A'));
}

// Digit1 to Digit7 as 1 to 7; 0 for any other key.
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
    case Key::Digit7:
      return 7;
    default:
      return 0;
  }
}

}  // namespace Engine
