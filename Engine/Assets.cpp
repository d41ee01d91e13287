// The only engine file that sees the JSON library: it costs seconds to compile per includer.
#include "Engine/Assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine {

namespace fs = std::filesystem;

struct JsonValue {
  nlohmann::json value;
};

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

RecordReader::RecordReader(AssetStore& store, std::string file, std::shared_ptr<JsonValue> json)
    : store_(store), file_(std::move(file)), json_(std::move(json)) {}
RecordReader::~RecordReader() = default;

void RecordReader::Fail(std::string_view field, std::string_view expected) const {
  std::ostringstream s;
  s << file_ << ": field \"" << field << "\": expected " << expected;
  throw RecordError(s.str());
}

bool RecordReader::Has(std::string_view field) const { return json_->value.contains(field); }

namespace {
const nlohmann::json& FieldOf(const RecordReader& r, const nlohmann::json& obj, std::string_view field,
                              std::string_view expected) {
  auto it = obj.find(field);
  if (it == obj.end()) r.Fail(field, std::string(expected) + ", but the field is missing");
  return *it;
}

int32_t AsInt(const RecordReader& r, const nlohmann::json& v, std::string_view field, std::string_view what) {
  if (v.is_number_integer()) {
    auto n = v.get<int64_t>();
    if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(n);
  }
  if (v.is_number_unsigned() && v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
    return static_cast<int32_t>(v.get<uint64_t>());
  r.Fail(field, std::string(what) + ", found " + v.dump());
}

float AsFloat(const RecordReader& r, const nlohmann::json& v, std::string_view field, std::string_view what) {
  if (!v.is_number()) r.Fail(field, std::string(what) + ", found " + v.dump());
  return v.get<float>();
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
  if (!v.is_string()) Fail(field, "a text, found " + v.dump());
  return v.get<std::string>();
}

std::string RecordReader::TextOr(std::string_view field, std::string fallback) const {
  return Has(field) ? Text(field) : std::move(fallback);
}

std::vector<float> RecordReader::FloatList(std::string_view field) const {
  auto& v = FieldOf(*this, json_->value, field, "a list of numbers");
  if (!v.is_array()) Fail(field, "a list of numbers, found " + v.dump());
  std::vector<float> out;
  for (auto& e : v) out.push_back(AsFloat(*this, e, field, "a list of numbers"));
  return out;
}

std::vector<int32_t> RecordReader::IntList(std::string_view field) const {
  auto& v = FieldOf(*this, json_->value, field, "a list of 32-bit integers");
  if (!v.is_array()) Fail(field, "a list of 32-bit integers, found " + v.dump());
  std::vector<int32_t> out;
  for (auto& e : v) out.push_back(AsInt(*this, e, field, "a list of 32-bit integers"));
  return out;
}

std::vector<std::string> RecordReader::TextList(std::string_view field) const {
  auto& v = FieldOf(*this, json_->value, field, "a list of texts");
  if (!v.is_array()) Fail(field, "a list of texts, found " + v.dump());
  std::vector<std::string> out;
  for (auto& e : v) {
    if (!e.is_string()) Fail(field, "a list of texts, found " + e.dump());
    out.push_back(e.get<std::string>());
  }
  return out;
}

Picture RecordReader::PictureField(std::string_view field) const {
  std::string path = Text(field);
  try {
    return store_.GetPicture(path);
  } catch (const RecordError&) {
    Fail(field, "the path of a picture under Assets, but \"" + path + "\" does not exist");
  }
}

std::vector<Picture> RecordReader::PictureList(std::string_view field) const {
  std::vector<Picture> out;
  for (auto& path : TextList(field)) {
    try {
      out.push_back(store_.GetPicture(path));
    } catch (const RecordError&) {
      Fail(field, "paths of pictures under Assets, but \"" + path + "\" does not exist");
    }
  }
  return out;
}

const Template* RecordReader::TemplateField(std::string_view field) const {
  std::string path = Text(field);
  const Template* t = store_.FindTemplate(path);
  if (!t) Fail(field, "the path of a registered template, but nothing is registered at \"" + path + "\"");
  return t;
}

AssetStore::AssetStore(std::string root) : root_(std::move(root)) {}
AssetStore::~AssetStore() = default;

const AssetEntry* AssetStore::Entry(std::string_view path, std::string_view what) {
  if (auto it = entries_.find(path); it != entries_.end()) return it->second.get();
  // Asset paths come from our own records; still, never let one climb out of the assets folder.
  fs::path rel(path);
  if (rel.is_absolute() || std::any_of(rel.begin(), rel.end(), [](const fs::path& p) { return p == ".."; }))
    throw RecordError(std::string(what) + " path \"" + std::string(path) + "\" must stay inside the assets folder");
  fs::path full = fs::path(root_) / rel;
  std::error_code ec;
  if (!fs::is_regular_file(full, ec))
    throw RecordError(std::string(what) + " \"" + std::string(path) + "\" not found under " + root_);
  auto e = std::make_unique<AssetEntry>();
  e->path = std::string(path);
  e->fullPath = full.string();
  e->id = nextId_++;
  const AssetEntry* raw = e.get();
  entries_.emplace(std::string(path), std::move(e));
  return raw;
}

Picture AssetStore::GetPicture(std::string_view path) { return Picture{Entry(path, "picture")}; }
Sound AssetStore::GetSound(std::string_view path) { return Sound{Entry(path, "sound")}; }
Clip AssetStore::GetClip(std::string_view path) { return Clip{Entry(path, "clip")}; }

void AssetStore::RegisterTemplate(std::string path, Template tmpl) { templates_[std::move(path)] = std::move(tmpl); }

const Template* AssetStore::FindTemplate(std::string_view path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetStore::TemplatePaths() const {
  std::vector<std::string> out;
  for (auto& [k, v] : templates_) out.push_back(k);
  return out;
}

std::unique_ptr<RecordReader> AssetStore::OpenRecord(std::string_view path) {
  fs::path rel = fs::path("Resources") / (std::string(path) + ".json");
  std::string shown = "Assets/" + rel.generic_string();
  if (std::any_of(rel.begin(), rel.end(), [](const fs::path& p) { return p == ".."; }))
    throw RecordError(shown + ": record paths must stay inside the resources folder");
  fs::path full = fs::path(root_) / rel;
  for (auto& overlay : overlays_) {
    fs::path candidate = fs::path(overlay) / (std::string(path) + ".json");
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) {
      full = candidate;
      shown = candidate.string();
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
  return ReadJson((fs::path(root_) / rel).string(), shown, false);
}

std::unique_ptr<RecordReader> AssetStore::ReadJson(const std::string& full, const std::string& shown, bool quoteInput) {
  std::ifstream in(full, std::ios::binary);
  if (!in) return nullptr;
  std::stringstream buf;
  buf << in.rdbuf();
  auto json = std::make_shared<JsonValue>();
  try {
    json->value = nlohmann::json::parse(buf.str());
  } catch (const nlohmann::json::parse_error& e) {
    if (!quoteInput) throw RecordError(shown + ": not valid JSON at byte " + std::to_string(e.byte));
    throw RecordError(shown + ": not valid JSON: " + e.what());
  }
  if (!json->value.is_object()) throw RecordError(shown + ": expected one JSON object per record file");
  return std::make_unique<RecordReader>(*this, shown, std::move(json));
}

std::vector<std::string> AssetStore::ListRecords(std::string_view folder) const {
  // An overlay that has the folder replaces it whole, so a fixture controls exactly what loads.
  std::vector<fs::path> dirs;
  for (auto& overlay : overlays_) dirs.push_back(fs::path(overlay) / std::string(folder));
  dirs.push_back(fs::path(root_) / "Resources" / std::string(folder));
  std::vector<std::string> out;
  for (auto& dir : dirs) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    for (auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().extension() == ".json")
        out.push_back(std::string(folder) + "/" + e.path().stem().string());
    break;
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> AssetStore::ListFolders() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(fs::path(root_) / "Resources", ec))
    if (e.is_directory()) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace Engine
