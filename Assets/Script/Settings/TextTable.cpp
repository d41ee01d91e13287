#include "Assets/Script/Settings/TextTable.h"

#include <fstream>
#include <sstream>

#include "Engine/Log.h"

namespace Script::Settings {

namespace {

// Stands for a number in a text's shape; never part of a text.
constexpr char kNumberMark = '\x01';
// Worked-out texts kept at most (labels that count up make new ones all the time).
constexpr size_t kMaxShown = 4096;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text with every number ("12", "0.5") replaced by the mark, and the numbers in order.
std::string Shape(const std::string& text, std::vector<std::string>* numbers) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (!IsDigit(text[i])) {
      out += text[i++];
      continue;
    }
    size_t end = i;
    while (end < text.size() && IsDigit(text[end])) ++end;
    if (end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1])) {
      ++end;
      while (end < text.size() && IsDigit(text[end])) ++end;
    }
    if (numbers) numbers->push_back(text.substr(i, end - i));
    out += kNumberMark;
    i = end;
  }
  return out;
}

// "{3}" at `at`: answers 3 and moves `at` past it; -1 when there is no mark there.
int MarkAt(const std::string& text, size_t& at) {
  if (at + 2 >= text.size() || text[at] != '{' || !IsDigit(text[at + 1]) || text[at + 2] != '}') return -1;
  int n = text[at + 1] - '0';
  at += 3;
  return n;
}

bool HasMarks(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    size_t at = i;
    if (MarkAt(text, at) >= 0) return true;
  }
  return false;
}

// Puts values[n] in the place of each {n}; a mark with no value stays as it is.
std::string FillMarks(const std::string& shown, const std::vector<std::string>& values) {
  std::string out;
  for (size_t i = 0; i < shown.size();) {
    size_t at = i;
    int n = MarkAt(shown, at);
    if (n >= 0 && static_cast<size_t>(n) < values.size()) {
      out += values[static_cast<size_t>(n)];
      i = at;
    } else {
      out += shown[i++];
    }
  }
  return out;
}

// Puts the numbers in the places of the translation's own numbers, in order.
std::string FillNumbers(const std::string& shown, const std::vector<std::string>& numbers) {
  if (HasMarks(shown)) return FillMarks(shown, numbers);
  std::vector<std::string> own;
  std::string shape = Shape(shown, &own);
  std::string out;
  size_t next = 0;
  for (char c : shape) {
    if (c != kNumberMark) {
      out += c;
      continue;
    }
    out += next < numbers.size() ? numbers[next] : own[next];
    ++next;
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Matches pieces[k..] (literal, mark, literal, ...) against text from `at`, filling captures.
bool MatchFrom(const std::vector<std::string>& pieces, const std::vector<int>& marks, size_t k, const std::string& text,
               size_t at, std::vector<std::string>& captures) {
  const std::string& literal = pieces[k];
  if (text.compare(at, literal.size(), literal) != 0) return false;
  at += literal.size();
  if (k + 1 == pieces.size()) return at == text.size();
  const std::string& nextLiteral = pieces[k + 2];
  int mark = marks[k / 2];
  // The shortest piece first; an empty next literal at the end takes the rest.
  for (size_t end = at + 1; end <= text.size(); ++end) {
    if (!nextLiteral.empty() && text.compare(end, nextLiteral.size(), nextLiteral) != 0) continue;
    if (static_cast<size_t>(mark) >= captures.size()) captures.resize(static_cast<size_t>(mark) + 1);
    captures[static_cast<size_t>(mark)] = text.substr(at, end - at);
    if (MatchFrom(pieces, marks, k + 2, text, end, captures)) return true;
  }
  return false;
}

}  // namespace

TextTable TextTable::Parse(std::string_view contents, const std::string& fileName, std::vector<std::string>& problems) {
  TextTable table;
  size_t lineNumber = 0;
  for (size_t start = 0; start <= contents.size();) {
    size_t end = contents.find('\n', start);
    if (end == std::string_view::npos) end = contents.size();
    std::string_view line = contents.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    auto where = [&] { return fileName + ":" + std::to_string(lineNumber) + ": "; };
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0 || tab + 1 >= line.size()) {
      problems.push_back(where() + "expected the game's text, a tab and the text shown for it");
      continue;
    }
    std::string text = Unescape(line.substr(0, tab));
    std::string shown = Unescape(line.substr(tab + 1));
    if (table.exact_.count(text)) {
      problems.push_back(where() + "\"" + text + "\" has an entry already; this one is skipped");
      continue;
    }
    table.Add(std::move(text), std::move(shown));
  }
  return table;
}

std::shared_ptr<TextTable> TextTable::Load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Engine::Log::Warning("the texts of the other language cannot be read from " + file + "; the game's own are shown");
    return std::make_shared<TextTable>();
  }
  std::stringstream contents;
  contents << in.rdbuf();
  std::vector<std::string> problems;
  auto table = std::make_shared<TextTable>(Parse(contents.str(), file, problems));
  for (auto& p : problems) Engine::Log::Warning(p);
  return table;
}

void TextTable::Add(std::string text, std::string shown) {
  shown_.clear();
  if (HasMarks(text)) {
    Pattern p;
    p.shown = shown;
    std::string literal;
    for (size_t i = 0; i < text.size();) {
      size_t at = i;
      int n = MarkAt(text, at);
      if (n < 0) {
        literal += text[i++];
        continue;
      }
      p.pieces.push_back(std::move(literal));
      literal.clear();
      p.pieces.push_back({});  // the mark's place
      p.marks.push_back(n);
      i = at;
    }
    p.pieces.push_back(std::move(literal));
    patterns_.push_back(std::move(p));
  } else {
    std::vector<std::string> numbers;
    std::string shape = Shape(text, &numbers);
    if (!numbers.empty()) byShape_.emplace(std::move(shape), shown);
  }
  exact_.insert_or_assign(std::move(text), std::move(shown));
}

std::optional<std::string> TextTable::FindByNumbers(const std::string& text) const {
  std::vector<std::string> numbers;
  std::string shape = Shape(text, &numbers);
  if (numbers.empty()) return std::nullopt;
  auto it = byShape_.find(shape);
  if (it == byShape_.end()) return std::nullopt;
  return FillNumbers(it->second, numbers);
}

std::optional<std::string> TextTable::FindByPattern(const std::string& text) const {
  for (const Pattern& p : patterns_) {
    std::vector<std::string> captures;
    if (!MatchFrom(p.pieces, p.marks, 0, text, 0, captures)) continue;
    // A piece that has a translation of its own is shown translated.
    for (auto& c : captures)
      if (auto t = Find(c)) c = *t;
    return FillMarks(p.shown, captures);
  }
  return std::nullopt;
}

std::optional<std::string> TextTable::Find(const std::string& text) const {
  if (auto it = exact_.find(text); it != exact_.end()) return it->second;
  if (auto t = FindByNumbers(text)) return t;
  return FindByPattern(text);
}

bool TextTable::NeedsTranslation(std::string_view text) {
  // UTF-8 lead bytes E3 to E9 start U+3000 to U+9FFF (CJK punctuation, kana, ideographs); EF BC
  // and EF BD start the full-width forms (，：！？ and the like).
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xE3 && c <= 0xE9) return true;
    if (c == 0xEF && i + 1 < text.size()) {
      auto d = static_cast<unsigned char>(text[i + 1]);
      if (d == 0xBC || d == 0xBD) return true;
    }
  }
  return false;
}

const std::string& TextTable::Show(const std::string& text) const {
  if (!NeedsTranslation(text)) return text;
  if (auto it = shown_.find(text); it != shown_.end()) return it->second;
  std::optional<std::string> found = Find(text);
  if (!found) Engine::Log::Info("no translation for \"" + text + "\"; it is shown as it is");
  if (shown_.size() >= kMaxShown) shown_.clear();
  return shown_.emplace(text, found ? std::move(*found) : text).first->second;
}

}  // namespace Script::Settings
