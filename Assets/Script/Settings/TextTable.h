// TextTable: the texts of another language, looked up by the game's own (Chinese) text when a
// label is drawn; the game's texts themselves never change. One entry a line in its file:
//   the game's text <TAB> what is shown instead
// "#" starts a comment line, "\n" in either text is a line break. Texts made at run time find
// their entry too:
// - numbers: an entry whose text has numbers in it stands for the same text with any numbers
//   ("每次移动获得攻击力10%的金币" serves "...20%..."); the shown numbers take the places of the
//   translation's numbers in order, or of its {0}, {1}, ... when it has those;
// - pieces: "{0}", "{1}", ... in an entry's text stand for any piece of text, shown where the
//   translation has the same mark (and translated themselves when they have an entry).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Script::Settings {

class TextTable {
 public:
  // Reads the entries of a file's contents; a line it cannot read is reported in `problems`
  // ("FILE:LINE: ...") and skipped.
  static TextTable Parse(std::string_view contents, const std::string& fileName, std::vector<std::string>& problems);
  // The file's entries, with its problems logged; empty (and a warning) when it cannot be read.
  static std::shared_ptr<TextTable> Load(const std::string& file);

  void Add(std::string text, std::string shown);
  size_t Size() const { return exact_.size(); }

  // What to show for `text`: the translation, or the text itself when there is none. Good until
  // the next call.
  const std::string& Show(const std::string& text) const;
  // The translation of `text`, if the table has one.
  std::optional<std::string> Find(const std::string& text) const;
  // Whether a text is in the game's language at all: it has Chinese characters or punctuation
  // in it. Any other text ("Ring Fight", "3/8", "1.2K", "×") is shown as it is.
  static bool NeedsTranslation(std::string_view text);

 private:
  struct Pattern {
    std::vector<std::string> pieces;  // literal, mark, literal, ..., literal (marks at odd places)
    std::vector<int> marks;           // the number of each mark
    std::string shown;
  };
  std::optional<std::string> FindByNumbers(const std::string& text) const;
  std::optional<std::string> FindByPattern(const std::string& text) const;

  std::unordered_map<std::string, std::string> exact_;
  std::unordered_map<std::string, std::string> byShape_;  // numbers replaced by one mark
  std::vector<Pattern> patterns_;
  mutable std::unordered_map<std::string, std::string> shown_;  // what was worked out already
};

}  // namespace Script::Settings
