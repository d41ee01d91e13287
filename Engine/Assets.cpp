// The only engine file that sees the JSON library: it costs seconds to compile per includer.
#include "Engine/Assets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/PictureSize.h"

namespace Engine {

namespace fs = std::filesystem;

// Turns asset paths into handles and JSON files into field-by-field readers that refuse bad data
// with an error naming the file and field. A load runs from OpenRecord or OpenSettings through
// ReadJson, which checks nesting, parses and hands out a RecordReader; its accessors then convert
// single fields and end in Fail when a value does not fit. Picture and template fields go back to
// the store, which keeps one entry per path and remembers each picture's check. Handles point into
// the store's entries, so the store has to outlive handles and readers alike.
struct JsonValue {
  nlohmann::json value;
};

// An empty handle answers a shared static empty string, so that the returned reference stays valid
// without an entry.
const std::string& Picture::Path() const {
  static const std::string none;
  return entry ? entry->path : none;
}
const std::string& Sound::Path() const {
  static const std::string none;
  return entry ? entry->path : none;
}
const std::string& Clip::Path() const {
  static const std::string none;
  return entry ? entry->path : none;
}

// The reader keeps a reference to the store, not a copy: it must not be used after the store is
// gone. The JSON tree is shared and lives as long as the reader does.
RecordReader::RecordReader(AssetStore& store, std::string file, std::shared_ptr<JsonValue> json)
    : store_(store), file_(std::move(file)), json_(std::move(json)) {}
RecordReader::~RecordReader() = default;

namespace {

// A value as an error message quotes it: at most this many bytes of its JSON text.
constexpr size_t kExcerptBytes = 80;
// What a message says was expected: at most this many bytes (a record may quote anything in it).
constexpr size_t kExpectedBytes = 300;

// Cuts the text to at most `limit` bytes, never inside a UTF-8 sequence, and says so with "...".
void CutWithDots(std::string& text, size_t limit) {
  // The dots come on top of the limit, so a cut text can be limit + 3 bytes long.
  if (text.size() <= limit) return;
  // The cut may fall inside a character: trailing continuation bytes (10xxxxxx) go first, then the
  // lead byte they belonged to. "ab" followed by two bytes of a three-byte character ends as
  // "ab...". A character that happened to end right at the limit is dropped as well.
  text.resize(limit);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
  text += "...";
}

}  // namespace

void RecordReader::Fail(std::string_view field, std::string_view expected) const {
  // Copies a little more than the limit and no more: a 5000-byte expectation becomes 304 bytes,
  // still over 300, so CutWithDots sees that it was too long and adds the dots.
  std::string what(expected.substr(0, kExpectedBytes + 4));
  CutWithDots(what, kExpectedBytes);
  std::ostringstream s;
  s << file_ << ": field \"" << field << "\": expected " << what;
  throw RecordError(s.str());
}

// A field that holds null counts as present. TextOr therefore falls back for a missing field, but
// refuses a null one through Text.
bool RecordReader::Has(std::string_view field) const { return json_->value.contains(field); }

namespace {

// Excerpts cut texts at a byte count, which can split a UTF-8 sequence. The library's default is
// to throw on such a text when dumping it; this puts a replacement character there instead.
constexpr auto kReplace = nlohmann::json::error_handler_t::replace;

// Appends to one shared buffer through the recursion, so the limit holds for the whole excerpt and
// not per level. It is a stopping point, not an exact size: the last piece may run past it, and
// Excerpt trims the rest.
void AppendExcerpt(const nlohmann::json& v, std::string& out, size_t limit) {
  if (out.size() >= limit) return;
  if (v.is_array() || v.is_object()) {
    out += v.is_array() ? '[' : '{';
    bool first = true;
    // Stops at the limit rather than walking a huge list. The closing bracket is still appended,
    // which takes a list that stopped early past the limit, so Excerpt marks it with dots.
    for (auto it = v.begin(); it != v.end() && out.size() < limit; ++it) {
      if (!first) out += ", ";
      first = false;
      if (v.is_object()) out += nlohmann::json(it.key().substr(0, limit)).dump(-1, ' ', false, kReplace) + ": ";
      AppendExcerpt(*it, out, limit);
    }
    out += v.is_array() ? ']' : '}';
  } else if (v.is_string()) {
    // Cuts before dumping, so a very long text is not escaped in full. The two quotes matter for
    // the dots: a 200-byte text becomes 80 bytes plus quotes, 82 in all, which is over the limit
    // and gets cut visibly.
    out += nlohmann::json(v.get_ref<const std::string&>().substr(0, limit)).dump(-1, ' ', false, kReplace);
  } else {
    out += v.dump();
  }
}

// The value's text, cut short (with "...") past kExcerptBytes: a record may hold anything.
std::string Excerpt(const nlohmann::json& v) {
  std::string out;
  AppendExcerpt(v, out, kExcerptBytes);
  CutWithDots(out, kExcerptBytes);
  return out;
}

// The reference points into the reader's JSON tree, so it is good while the reader lives. A
// missing field does not return: Fail throws.
const nlohmann::json& FieldOf(const RecordReader& r, const nlohmann::json& obj, std::string_view field,
                              std::string_view expected) {
  auto it = obj.find(field);
  if (it == obj.end()) r.Fail(field, std::string(expected) + ", but the field is missing");
  return *it;
}

// A number written with a fraction or exponent is parsed as floating point, so 3.0 is refused just
// as a text would be. There is no return after Fail because it never comes back.
int32_t AsInt(const RecordReader& r, const nlohmann::json& v, std::string_view field, std::string_view what) {
  if (v.is_number_integer()) {
    auto n = v.get<int64_t>();
    if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(n);
  }
  if (v.is_number_unsigned() && v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
    return static_cast<int32_t>(v.get<uint64_t>());
  r.Fail(field, std::string(what) + ", found " + Excerpt(v));
}

// Whole numbers pass too: 3 is read as 3.0f.
float AsFloat(const RecordReader& r, const nlohmann::json& v, std::string_view field, std::string_view what) {
  if (!v.is_number()) r.Fail(field, std::string(what) + ", found " + Excerpt(v));
  // A number the parser reads but a 32-bit float cannot hold would come out endless.
  const double d = v.get<double>();
  // 1e39 fits a double and is stopped here. 1e400 does not even fit a double: the parser throws
  // out_of_range and ReadJson reports it before any field is read.
  if (std::fabs(d) > std::numeric_limits<float>::max())
    r.Fail(field, std::string(what) + ", but " + Excerpt(v) +
                      " is out of range (a 32-bit float holds numbers up to 3.4e38 either side of 0)");
  return static_cast<float>(d);
}
}  // namespace

int32_t RecordReader::Int(std::string_view field) const {
  return AsInt(*this, FieldOf(*this, json_->value, field, "a 32-bit integer"), field, "a 32-bit integer");
}

float RecordReader::Float(std::string_view field) const {
  return AsFloat(*this, FieldOf(*this, json_->value, field, "a number"), field, "a number");
}

std::string RecordReader::Text(std::string_view field) const {
  auto& v = FieldOf(*this, json_->value, field, "a text");
  if (!v.is_string()) Fail(field, "a text, found " + Excerpt(v));
  return v.get<std::string>();
}

std::string RecordReader::TextOr(std::string_view field, std::string fallback) const {
  // The fallback stands in for a missing field, not for a wrong one: a number in this field still
  // throws.
  return Has(field) ? Text(field) : std::move(fallback);
}

std::vector<float> RecordReader::FloatList(std::string_view field) const {
  auto& v = FieldOf(*this, json_->value, field, "a list of numbers");
  if (!v.is_array()) Fail(field, "a list of numbers, found " + Excerpt(v));
  std::vector<float> out;
  // Each entry is checked under its own name, so a bad third entry of "photo" is reported as
  // "photo[2]". An empty list is accepted and gives an empty vector.
  for (size_t i = 0; i < v.size(); ++i) out.push_back(AsFloat(*this, v[i], EntryOf(field, i), "a number"));
  return out;
}

std::vector<int32_t> RecordReader::IntList(std::string_view field) const {
  auto& v = FieldOf(*this, json_->value, field, "a list of 32-bit integers");
  if (!v.is_array()) Fail(field, "a list of 32-bit integers, found " + Excerpt(v));
  std::vector<int32_t> out;
  for (size_t i = 0; i < v.size(); ++i) out.push_back(AsInt(*this, v[i], EntryOf(field, i), "a 32-bit integer"));
  return out;
}

std::vector<std::string> RecordReader::TextList(std::string_view field) const {
  auto& v = FieldOf(*this, json_->value, field, "a list of texts");
  if (!v.is_array()) Fail(field, "a list of texts, found " + Excerpt(v));
  std::vector<std::string> out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) Fail(EntryOf(field, i), "a text, found " + Excerpt(v[i]));
    out.push_back(v[i].get<std::string>());
  }
  return out;
}

namespace {

// A text shorter than the prefix yields a shorter piece, which compares unequal, so no length
// check is needed first.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Why the bytes are not a picture the game can draw (PNG, JPEG, GIF or SVG, whole); empty when
// they are one. The format's frame is checked, not every pixel: enough to refuse a file of
// another kind, a truncated one or an empty one.
std::string NotAPicture(const std::string& b) {
  if (b.empty()) return "it is empty";
  if (StartsWith(b, "\x89PNG\r\n\x1a\n")) {
    // Chunks from the header to IEND, each inside the file.
    size_t at = 8;
    // The first chunk must be a 13-byte IHDR. The picture's size is checked once, right after
    // that, before the remaining chunks are walked.
    bool header = false;
    while (at + 12 <= b.size()) {
      // The bytes go through unsigned char because a plain char may be signed, and a byte such as
      // 0x89 would then spread its sign over the upper bits of the length.
      const auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[i])); };
      // PNG lengths are big-endian: 00 00 00 0D gives 13.
      const uint32_t length = u(at) << 24 | u(at + 1) << 16 | u(at + 2) << 8 | u(at + 3);
      const std::string type = b.substr(at + 4, 4);
      if (!header && (type != "IHDR" || length != 13)) return "its PNG header is damaged";
      if (!header)
        if (std::string tooLarge = PictureSizeProblem(b); !tooLarge.empty()) return tooLarge;
      header = true;
      // The loop condition guarantees at + 12 <= size, so the subtraction cannot wrap. Adding a
      // huge length to `at` instead could wrap where size_t has 32 bits.
      if (length > b.size() - at - 12) return "it is a PNG cut short";
      // Whatever follows IEND is ignored.
      if (type == "IEND") return {};
      // Length, type and checksum take 4 bytes each, besides the data. From the header at 8 the
      // next chunk is at 8 + 12 + 13 = 33. The checksum itself is not compared.
      at += 12 + length;
    }
    return "it is a PNG cut short";
  }
  if (StartsWith(b, "\xff\xd8\xff")) {
    // Zero bytes after the end are tolerated: a file ending in FF D9 00 00 still counts as whole,
    // since the end mark is looked for before the padding.
    const size_t end = b.find_last_not_of('\0');
    if (end == std::string::npos || end < 1 || b[end - 1] != '\xff' || b[end] != '\xd9')
      return "it is a JPEG cut short";
    return PictureSizeProblem(b);
  }
  if (StartsWith(b, "GIF87a") || StartsWith(b, "GIF89a"))
    return b.back() == ';' ? PictureSizeProblem(b) : "it is a GIF cut short";
  // SVG: text whose first element (after a prolog, comments and a doctype) is <svg ...>, closed.
  size_t at = StartsWith(b, "\xef\xbb\xbf") ? 3 : 0;
  for (;;) {
    at = b.find_first_not_of(" \t\r\n", at);
    if (at == std::string::npos) return "it holds no picture";
    if (b.compare(at, 2, "<?") == 0) {
      at = b.find("?>", at);
    } else if (b.compare(at, 4, "<!--") == 0) {
      at = b.find("-->", at);
    } else if (b.compare(at, 2, "<!") == 0) {
      at = b.find('>', at);
    } else {
      break;
    }
    if (at == std::string::npos) return "it is not a picture (PNG, JPEG, GIF or SVG)";
    ++at;
  }
  // The character after the name is checked as well, so "<svgx>" does not pass as an SVG. The
  // length test comes first because it guards the read of b[at + 4].
  if (b.compare(at, 4, "<svg") != 0 || at + 4 >= b.size() ||
      std::string_view(" \t\r\n>/").find(b[at + 4]) == std::string_view::npos)
    return "it is not a picture (PNG, JPEG, GIF or SVG)";
  const size_t rootEnd = b.find('>', at);
  if (rootEnd == std::string::npos) return "it is an SVG cut short";
  // A root closed in itself ("<svg/>") is whole; otherwise a closing tag must come somewhere after
  // the root's opening tag.
  if (b[rootEnd - 1] == '/' || b.find("</svg>", rootEnd) != std::string::npos) return {};
  return "it is an SVG cut short";
}

}  // namespace

std::string AssetStore::PictureProblem(Picture picture) {
  if (!picture) return "no picture";
  // Failures are kept like successes, for as long as the store lives: a file replaced on disk
  // after its first check keeps its first answer.
  if (auto it = pictureChecks_.find(picture.entry->id); it != pictureChecks_.end()) return it->second;
  std::ifstream in(picture.entry->fullPath, std::ios::binary);
  std::string bytes;
  if (in) {
    std::stringstream buf;
    buf << in.rdbuf();
    bytes = buf.str();
  }
  // Tests the file stream, not the buffer. An empty file opens well and is reported as empty by
  // NotAPicture, while one that did not open is reported as unreadable.
  std::string problem = in ? NotAPicture(bytes) : "it cannot be read";
  pictureChecks_[picture.entry->id] = problem;
  return problem;
}

Picture RecordReader::PictureField(std::string_view field) const {
  std::string path = Text(field);
  Picture picture;
  // The store's error names the asset path but not the record that asked for it, so it is caught
  // and raised again with this record's file and field. Text stays outside the try because its
  // errors carry both already.
  try {
    picture = store_.GetPicture(path);
  } catch (const RecordError&) {
    Fail(field, "the path of a picture under Assets, but \"" + path + "\" does not exist");
  }
  if (std::string problem = store_.PictureProblem(picture); !problem.empty())
    Fail(field, "the path of a picture under Assets, but \"" + path + "\" is not one: " + problem);
  return picture;
}

std::vector<Picture> RecordReader::PictureList(std::string_view field) const {
  std::vector<Picture> out;
  const std::vector<std::string> paths = TextList(field);
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string& path = paths[i];
    try {
      out.push_back(store_.GetPicture(path));
    } catch (const RecordError&) {
      Fail(EntryOf(field, i), "the path of a picture under Assets, but \"" + path + "\" does not exist");
    }
    // Checks the picture just added. A bad one throws, so the caller gets the complete list or
    // none of it.
    if (std::string problem = store_.PictureProblem(out.back()); !problem.empty())
      Fail(EntryOf(field, i), "the path of a picture under Assets, but \"" + path + "\" is not one: " + problem);
  }
  return out;
}

const Template* RecordReader::TemplateField(std::string_view field) const {
  std::string path = Text(field);
  // Looks the template up at read time, so templates must be registered before the records that
  // name them are loaded. The pointer refers to the store's own copy.
  const Template* t = store_.FindTemplate(path);
  if (!t) Fail(field, "the path of a registered template, but nothing is registered at \"" + path + "\"");
  return t;
}

AssetStore::AssetStore(std::string root) : root_(std::move(root)) {}
AssetStore::~AssetStore() = default;

const AssetEntry* AssetStore::Entry(std::string_view path, std::string_view what) {
  // One entry per path spelling: asking again gives the same pointer, which is what makes
  // comparing handles by pointer work. The disk is not looked at again.
  if (auto it = entries_.find(path); it != entries_.end()) return it->second.get();
  // Asset paths come from our own records; still, never let one climb out of the assets folder.
  fs::path rel(path);
  // An absolute path must be refused on its own account, since joining it to the root would
  // discard the root. The climb test goes by whole path parts: "Art/../x.svg" is refused,
  // "Art/a..b.svg" is not.
  if (rel.is_absolute() || std::any_of(rel.begin(), rel.end(), [](const fs::path& p) { return p == ".."; }))
    throw RecordError(std::string(what) + " path \"" + std::string(path) + "\" must stay inside the assets folder");
  fs::path full = fs::path(root_) / rel;
  std::error_code ec;
  const bool late = late_.count(path) > 0;
  // An announced file is not on disk yet, so its handle is given without this check. A path that
  // fails here leaves no entry behind, and a later call looks at the disk again.
  if (!late && !fs::is_regular_file(full, ec))
    throw RecordError(std::string(what) + " \"" + std::string(path) + "\" not found under " + root_);
  auto e = std::make_unique<AssetEntry>();
  e->late = late;
  e->path = std::string(path);
  e->fullPath = full.string();
  // Ids start at 1 and are not reused, so PictureProblem can key its answers by them.
  e->id = nextId_++;
  // Taken before the move. The entry sits on the heap and is not removed from the table, so the
  // pointer stays good while the table grows.
  const AssetEntry* raw = e.get();
  entries_.emplace(std::string(path), std::move(e));
  return raw;
}

// The kind is just a word for the error message. Pictures, sounds and clips share one table, and
// the file's type is not checked here.
Picture AssetStore::GetPicture(std::string_view path) { return Picture{Entry(path, "picture")}; }
Sound AssetStore::GetSound(std::string_view path) { return Sound{Entry(path, "sound")}; }
Clip AssetStore::GetClip(std::string_view path) { return Clip{Entry(path, "clip")}; }

void AssetStore::ExpectLater(std::string path) {
  // With an entry already there, handles have been given out: flipping its flag makes them all
  // answer Late() at once. Without one, the path is noted and Entry sets the flag when it is first
  // asked for.
  if (auto it = entries_.find(path); it != entries_.end()) {
    it->second->late = true;
    return;
  }
  late_.insert(std::move(path));
}

void AssetStore::Arrived(std::string_view path) {
  // Both places need clearing, because a path announced first and asked for afterwards is in both.
  // One that nobody has asked for yet goes back to the normal disk check in Entry.
  if (auto it = late_.find(path); it != late_.end()) late_.erase(it);
  if (auto it = entries_.find(path); it != entries_.end()) it->second->late = false;
}

// Registering a path again replaces the template in place, so pointers handed out earlier by
// FindTemplate then see the new contents.
void AssetStore::RegisterTemplate(std::string path, Template tmpl) { templates_[std::move(path)] = std::move(tmpl); }

const Template* AssetStore::FindTemplate(std::string_view path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetStore::TemplatePaths() const {
  // The paths come out sorted, as the map keeps its keys in order.
  std::vector<std::string> out;
  for (auto& [k, v] : templates_) out.push_back(k);
  return out;
}

std::unique_ptr<RecordReader> AssetStore::OpenRecord(std::string_view path) {
  fs::path rel = fs::path("Resources") / (std::string(path) + ".json");
  // The one form every record error uses, also for a record read from an overlay copy.
  std::string shown = RecordFile(path);
  if (std::any_of(rel.begin(), rel.end(), [](const fs::path& p) { return p == ".."; }))
    throw RecordError(shown + ": record paths must stay inside the resources folder");
  fs::path full = fs::path(root_) / rel;
  // Overlays are tried newest first, since AddRecordOverlay inserts at the front, and the choice
  // is made file by file. A record that no overlay holds still comes from the root.
  for (auto& overlay : overlays_) {
    fs::path candidate = fs::path(overlay) / (std::string(path) + ".json");
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) {
      full = candidate;
      break;
    }
  }
  return ReadJson(full.string(), shown, true);
}

std::unique_ptr<RecordReader> AssetStore::OpenSettings(std::string_view name) {
  fs::path rel = fs::path("Settings") / (std::string(name) + ".json");
  std::string shown = "Assets/" + rel.generic_string();
  if (std::any_of(rel.begin(), rel.end(), [](const fs::path& p) { return p == ".."; }))
    throw RecordError(shown + ": settings paths must stay inside the settings folder");
  // Overlays play no part for settings. The false keeps the parser's message, which quotes the
  // input, out of the error.
  return ReadJson((fs::path(root_) / rel).string(), shown, false);
}

namespace {

// The deepest nesting of lists and objects a record may have; the game's records use three.
constexpr int kMaxNesting = 32;

// Finds nesting beyond kMaxNesting before the parser sees the text; answers the byte where it
// goes too deep (or npos) and the top-level field it is in.
size_t TooDeep(const std::string& text, std::string& field) {
  // Counts open brackets outside of texts. In {"a":[[[... the brace is level 1, so the 32nd "["
  // reaches level 33: the answer is byte 36 and the field "a". Text with stray closing brackets
  // can take the count below zero; the parser refuses such text afterwards.
  int depth = 0;
  bool inString = false, escaped = false;
  std::string current, last;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // An escaped character is passed over, so \" does not end the text and the brackets after it
      // are not counted by mistake.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      else if (depth == 1 && current.size() < 64)
        current += c;
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        current.clear();
        break;
      case ':':
        // A colon at the top level proves that the text just read was a field's name and not a
        // value, so only then does it become the field to report.
        if (depth == 1) last = current;
        break;
      case '{':
      case '[':
        if (++depth > kMaxNesting) {
          field = last;
          return i;
        }
        break;
      case '}':
      case ']':
        --depth;
        break;
      default:
        break;
    }
  }
  return std::string::npos;
}

}  // namespace

std::unique_ptr<RecordReader> AssetStore::ReadJson(const std::string& full, const std::string& shown, bool quoteInput) {
  std::ifstream in(full, std::ios::binary);
  // A file that cannot be opened is answered with null, not an error; Load and LoadSettings pass
  // that null on to their callers.
  if (!in) return nullptr;
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string text = buf.str();
  const auto inField = [](const std::string& field) {
    return field.empty() ? std::string() : " field \"" + field + "\":";
  };
  std::string field;
  if (size_t at = TooDeep(text, field); at != std::string::npos)
    throw RecordError(shown + ":" + inField(field) + " expected lists and objects nested at most " +
                      std::to_string(kMaxNesting) + " deep, but they go deeper at byte " + std::to_string(at));
  auto json = std::make_shared<JsonValue>();
  field.clear();
  try {
    // The top-level field being read, for errors that come up inside its value.
    json->value =
        nlohmann::json::parse(text, [&field](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
          // Remembers the latest top-level name while parsing: in {"a":1,"b":[1,} the error is
          // reported for "b". Returning true tells the parser to keep what it has read.
          if (event == nlohmann::json::parse_event_t::key && depth == 1) field = parsed.get<std::string>();
          return true;
        });
  } catch (const nlohmann::json::parse_error& e) {
    if (!quoteInput) throw RecordError(shown + ": not valid JSON at byte " + std::to_string(e.byte));
    // The parser quotes what it last read, which may be all of a long text.
    std::string why = e.what();
    CutWithDots(why, kExpectedBytes);
    throw RecordError(shown + ":" + inField(field) + " not valid JSON: " + why);
  } catch (const nlohmann::json::out_of_range&) {
    // The parser's own words quote the number; settings may hold secrets, so none is quoted.
    throw RecordError(shown + ":" + inField(field) + " expected a number, but it is too large to read");
  } catch (const nlohmann::json::exception&) {
    throw RecordError(shown + ":" + inField(field) + " not valid JSON");
  }
  // The accessors look fields up by name, which works on an object alone; a list at the top would
  // make each field seem to be missing.
  if (!json->value.is_object()) throw RecordError(shown + ": expected one JSON object per record file");
  return std::make_unique<RecordReader>(*this, shown, std::move(json));
}

std::vector<std::string> AssetStore::ListRecords(std::string_view folder) const {
  // An overlay that has the folder replaces it whole, so a fixture controls exactly what loads.
  std::vector<fs::path> dirs;
  // Overlays come before the root, newest first, so the first folder that exists is the one to
  // use.
  for (auto& overlay : overlays_) dirs.push_back(fs::path(overlay) / std::string(folder));
  dirs.push_back(fs::path(root_) / "Resources" / std::string(folder));
  std::vector<std::string> out;
  for (auto& dir : dirs) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    for (auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().extension() == ".json")
        out.push_back(std::string(folder) + "/" + e.path().stem().string());
    // Stops at the first folder found, even an empty one: an overlay holding an empty folder gives
    // an empty list, and the root's records there are not listed.
    break;
  }
  // Directories are listed in no particular order, so sorting makes the result the same
  // everywhere. The order is by bytes: "wd_10" comes before "wd_2".
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> AssetStore::ListFolders() const {
  std::vector<std::string> out;
  std::error_code ec;
  // Folder names are taken from the root's Resources, not from overlays. A folder that cannot be
  // read gives an empty list instead of throwing.
  for (auto& e : fs::directory_iterator(fs::path(root_) / "Resources", ec))
    if (e.is_directory()) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

uint64_t AssetStore::RecordsHash() const {
  // Zero means not read yet. AddRecordOverlay sets it back to zero, as a new overlay can change
  // which files count.
  if (recordsHash_) return recordsHash_;
  uint64_t h = 1469598103934665603ull;  // FNV-1a, 64 bits
  auto mix = [&h](const char* data, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      // Going through unsigned char gives the same hash whether or not the platform's char is
      // signed.
      h ^= static_cast<unsigned char>(data[i]);
      h *= 1099511628211ull;
    }
  };
  // The hash depends on order; both lists are sorted, so the same files give the same value on any
  // machine.
  for (const std::string& folder : ListFolders())
    for (const std::string& path : ListRecords(folder)) {
      fs::path full = fs::path(root_) / "Resources" / (path + ".json");
      // Has to pick the same copy as OpenRecord does, or the hash would describe other bytes than
      // those loaded.
      for (auto& overlay : overlays_) {
        fs::path candidate = fs::path(overlay) / (path + ".json");
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) {
          full = candidate;
          break;
        }
      }
      // The + 1 takes in the string's closing zero as a separator. Without it, "a/b" holding "c"
      // would mix the same bytes as "a/bc" holding nothing.
      mix(path.data(), path.size() + 1);
      std::ifstream in(full, std::ios::binary);
      // The last, short read fails although it delivered bytes, hence the look at gcount: a
      // 5000-byte file is mixed as 4096 and then 904 bytes.
      char buffer[4096];
      while (in.read(buffer, sizeof buffer) || in.gcount() > 0) mix(buffer, static_cast<size_t>(in.gcount()));
    }
  // A hash that comes out as 0 is stored as 1, since 0 would mean "not read" and cause a new read
  // on each call.
  recordsHash_ = h ? h : 1;
  return recordsHash_;
}

}  // namespace Engine
