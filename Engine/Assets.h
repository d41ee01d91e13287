// Asset handles and the asset store: pictures, sounds, clips, data records (JSON, one record a
// file under Resources) and templates registered by path. A bad record is refused at load with an
// error naming the file, the field and what was expected; nothing half-loaded reaches the rules.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Engine/Template.h"

namespace Engine {

struct AssetEntry {
  std::string path;      // relative to the assets root, e.g. "Art/Board/cell.svg"
  std::string fullPath;  // on disk
  int id = 0;
  // Announced but still on its way (the browser fetches a few files after the first frame):
  // nothing reads the file until the store hears it has arrived.
  bool late = false;
};

// A picture asset; empty when none is set.
struct Picture {
  const AssetEntry* entry = nullptr;
  explicit operator bool() const { return entry != nullptr; }
  const std::string& Path() const;
  friend bool operator==(Picture a, Picture b) { return a.entry == b.entry; }
};
struct Sound {
  const AssetEntry* entry = nullptr;
  explicit operator bool() const { return entry != nullptr; }
  bool Late() const { return entry && entry->late; }
  const std::string& Path() const;
  friend bool operator==(Sound a, Sound b) { return a.entry == b.entry; }
};
struct Clip {
  const AssetEntry* entry = nullptr;
  explicit operator bool() const { return entry != nullptr; }
  bool Late() const { return entry && entry->late; }
  const std::string& Path() const;
  friend bool operator==(Clip a, Clip b) { return a.entry == b.entry; }
};

// What the backend tells of a clip once it has looked at the file.
struct ClipInfo {
  int frames = 1;
  std::vector<float> frameSeconds;  // one entry a frame
  bool readable = true;             // false: the file could not be decoded (shown as one blank frame)
  float Duration() const {
    float d = 0;
    for (float f : frameSeconds) d += f;
    return d;
  }
};

// A record or asset that breaks what the game expects: names the file, the field and the expectation.
struct RecordError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class AssetStore;
struct JsonValue;

// Reads the fields of one record file; every accessor refuses a missing field or a wrong type.
class RecordReader {
 public:
  RecordReader(AssetStore& store, std::string file, std::shared_ptr<JsonValue> json);
  ~RecordReader();

  const std::string& File() const { return file_; }
  AssetStore& Store() const { return store_; }
  bool Has(std::string_view field) const;

  int32_t Int(std::string_view field) const;
  float Float(std::string_view field) const;
  std::string Text(std::string_view field) const;
  std::string TextOr(std::string_view field, std::string fallback) const;
  std::vector<float> FloatList(std::string_view field) const;
  std::vector<int32_t> IntList(std::string_view field) const;
  std::vector<std::string> TextList(std::string_view field) const;
  Picture PictureField(std::string_view field) const;
  std::vector<Picture> PictureList(std::string_view field) const;
  // A template registered in the store under the path the field names.
  const Template* TemplateField(std::string_view field) const;

  // Throws RecordError "FILE: field "FIELD": expected EXPECTED".
  [[noreturn]] void Fail(std::string_view field, std::string_view expected) const;
  // The place of a list's entry, as messages name it: EntryOf("photo", 2) is "photo[2]".
  static std::string EntryOf(std::string_view field, size_t index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
  }

 private:
  AssetStore& store_;
  std::string file_;
  std::shared_ptr<JsonValue> json_;
};

class AssetStore {
 public:
  // root: the Assets folder; records live under root/Resources.
  explicit AssetStore(std::string root);
  ~AssetStore();

  const std::string& Root() const { return root_; }
  // A folder laid out like Resources whose records are found first (test fixtures).
  void AddRecordOverlay(std::string folder) {
    overlays_.insert(overlays_.begin(), std::move(folder));
    recordsHash_ = 0;
  }

  Picture GetPicture(std::string_view path);  // throws RecordError when the file is missing
  // Why the picture's file is not a picture the game can draw (a PNG, JPEG, GIF or SVG, whole);
  // empty when it is one. Records refuse a picture path with a problem; the answer is kept.
  std::string PictureProblem(Picture picture);
  Sound GetSound(std::string_view path);
  Clip GetClip(std::string_view path);
  // A sound or clip that comes after the start (the browser's second download): its handle is
  // given at once and answers Late() until Arrived names it; whatever plays it waits or stays
  // silent until then. Arrived also ends the wait of a file that never came (it then reads as broken).
  void ExpectLater(std::string path);
  void Arrived(std::string_view path);

  void RegisterTemplate(std::string path, Template tmpl);
  const Template* FindTemplate(std::string_view path) const;
  std::vector<std::string> TemplatePaths() const;

  // One record at a path under Resources ("WorldData/wd_3" reads Resources/WorldData/wd_3.json);
  // null when there is no such file. A broken record throws RecordError.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view path) {
    std::string key = std::string(typeid(T).name()) + '|' + std::string(path);
    if (auto it = records_.find(key); it != records_.end()) return std::static_pointer_cast<const T>(it->second);
    auto reader = OpenRecord(path);
    if (!reader) return nullptr;
    auto record = std::make_shared<const T>(T::Read(*reader));
    records_[key] = record;
    return record;
  }
  // Every record of a folder, in file name order.
  template <class T>
  std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<const T>> out;
    for (auto& path : ListRecords(folder)) out.push_back(Load<T>(path));
    return out;
  }
  std::vector<std::string> ListRecords(std::string_view folder) const;
  // A record file and a records folder as every message names them: under the Assets folder,
  // the form pictures are named in ("Resources/WorldData/wd_1.json", "Art/SlotValue/Add_0.svg"),
  // whichever copy of the records the store read.
  static std::string RecordFile(std::string_view path) { return RecordFolder(path) + ".json"; }
  static std::string RecordFolder(std::string_view folder) { return "Resources/" + std::string(folder); }
  // A settings file of the game, Settings/NAME.json under the assets root ("ads" reads
  // Settings/ads.json), read like a record; null when there is no such file. Not cached. They
  // may hold secrets, so a syntax error names the byte, never the text around it.
  template <class T>
  std::shared_ptr<const T> LoadSettings(std::string_view name) {
    auto reader = OpenSettings(name);
    if (!reader) return nullptr;
    return std::make_shared<const T>(T::Read(*reader));
  }
  std::vector<std::string> ListFolders() const;
  // A hash of every record as the files hold them (names and bytes, overlays included): what
  // names the data a run was played with, so a replay can tell that the records have changed.
  uint64_t RecordsHash() const;  // read once, then kept

 private:
  std::unique_ptr<RecordReader> OpenRecord(std::string_view path);
  std::unique_ptr<RecordReader> OpenSettings(std::string_view name);
  std::unique_ptr<RecordReader> ReadJson(const std::string& fullPath, const std::string& shown, bool quoteInput);
  const AssetEntry* Entry(std::string_view path, std::string_view what);

  std::string root_;
  std::vector<std::string> overlays_;
  mutable uint64_t recordsHash_ = 0;  // 0: not yet read
  std::map<std::string, std::unique_ptr<AssetEntry>, std::less<>> entries_;
  std::map<std::string, Template, std::less<>> templates_;
  std::map<std::string, std::shared_ptr<const void>> records_;
  std::map<int, std::string> pictureChecks_;  // by asset id
  std::set<std::string, std::less<>> late_;   // announced paths still on their way
  int nextId_ = 1;
};

}  // namespace Engine
