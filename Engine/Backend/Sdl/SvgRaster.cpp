/*
 * Rasterises SVG text through SDL_image and copies the pixels into an ARGB surface, whole or some
 * rows at a time. ReadRoot reads the root tag for the drawing's size and searches the rest for
 * whatever rules out bands. PlanCover turns that size into a box and foretells the surface
 * SDL_image will make of it. RasterRows needs both results: for part of the rows it puts a new
 * root tag before the old content, and it checks what Raster returns against the plan before
 * copying.
 */
#include "Engine/Backend/Sdl/SvgRaster.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

namespace Engine::Svg {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view v) {
  while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsSpace(v.back())) v.remove_suffix(1);
  return v;
}

// A plain number or one in px; any other unit depends on things the root does not say.
bool ReadLength(std::string_view v, float& out) {
  v = Trim(v);
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // from_chars also accepts "inf" and "nan", hence the finite test.
  if (ec != std::errc() || !std::isfinite(out)) return false;
  // So "24" and "24 px" pass, while "50%" and "10mm" fail.
  std::string_view unit = Trim(v.substr(static_cast<size_t>(end - v.data())));
  return unit.empty() || unit == "px";
}

// Wants exactly four numbers parted by spaces or commas, such as "0 0,24 24". Three leave
// from_chars nothing to read and a fifth leaves `p` short of the end, so both fail, with `n`
// perhaps partly written.
bool ReadViewBox(std::string_view v, float (&n)[4]) {
  const char* p = v.data();
  const char* end = v.data() + v.size();
  for (float& x : n) {
    while (p < end && (IsSpace(*p) || *p == ',')) ++p;
    auto [next, ec] = std::from_chars(p, end, x);
    if (ec != std::errc() || !std::isfinite(x)) return false;
    p = next;
  }
  while (p < end && (IsSpace(*p) || *p == ',')) ++p;
  return p == end;
}

bool NameIs(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Percentages that mean the same in a band: those of gradients, which are fractions of the
// shape they paint (SDL_image's default gradient units), and stop offsets.
bool PercentagesAreLocal(std::string_view content) {
  for (size_t at = content.find('%'); at != std::string_view::npos; at = content.find('%', at + 1)) {
    size_t open = content.rfind('<', at);
    size_t close = content.rfind('>', at);
    // A '>' nearer than the '<' means the sign stands in text, not in a tag, and counts against
    // the drawing.
    if (open == std::string_view::npos || (close != std::string_view::npos && close > open)) return false;
    size_t nameEnd = content.find_first_of(" \t\r\n/>", open + 1);
    if (!NameIs(content.substr(open + 1, nameEnd - open - 1), {"linearGradient", "radialGradient", "stop"})) return false;
  }
  return true;
}

// Reads the source byte by byte as R, G, B, A, whatever the machine's byte order: 10 20 30 FF
// becomes 0xFF102030. Rows step by pitch, as a surface may pad them.
void ToArgbRows(const SDL_Surface* from, int rows, int width, SDL_Surface* out, int row0) {
  for (int y = 0; y < rows; ++y) {
    const Uint8* p = static_cast<const Uint8*>(from->pixels) + y * from->pitch;
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + (row0 + y) * out->pitch);
    for (int x = 0; x < width; ++x, p += 4)
      to[x] = (Uint32{p[3]} << 24) | (Uint32{p[0]} << 16) | (Uint32{p[1]} << 8) | Uint32{p[2]};
  }
}

void AppendNumber(std::string& s, double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));  // not locale-bound like printf
  s.append(buf, ec == std::errc() ? end : buf);
}

}  // namespace

// Each early return leaves `sized` false, which makes PlanCover refuse the drawing.
Root ReadRoot(std::string_view svg) {
  Root root;
  size_t start = svg.find("<svg");
  if (start == std::string_view::npos) return root;
  // Only an XML declaration may come first: a comment or doctype could hide another root.
  std::string_view before = Trim(svg.substr(0, start));
  if (!before.empty() && !(before.starts_with("<?xml") && before.ends_with("?>") && before.find('<', 1) == std::string_view::npos))
    return root;
  size_t i = start + 4;
  if (i >= svg.size() || !(IsSpace(svg[i]) || svg[i] == '>' || svg[i] == '/')) return root;

  float width = 0, height = 0, view[4] = {0, 0, 0, 0};
  bool hasWidth = false, hasHeight = false, hasView = false, plainAttributes = true;
  for (;;) {
    while (i < svg.size() && IsSpace(svg[i])) ++i;
    if (i >= svg.size()) return root;
    if (svg[i] == '>' || svg.compare(i, 2, "/>") == 0) break;
    size_t nameStart = i;
    while (i < svg.size() && !IsSpace(svg[i]) && svg[i] != '=' && svg[i] != '>' && svg[i] != '/') ++i;
    std::string_view name = svg.substr(nameStart, i - nameStart);
    while (i < svg.size() && IsSpace(svg[i])) ++i;
    if (name.empty() || i >= svg.size() || svg[i] != '=') return root;
    ++i;
    while (i < svg.size() && IsSpace(svg[i])) ++i;
    if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) return root;
    // The same kind of quote must close the value, so a '>' inside it does not end the tag.
    size_t valueEnd = svg.find(svg[i], i + 1);
    if (valueEnd == std::string_view::npos) return root;
    std::string_view value = svg.substr(i + 1, valueEnd - i - 1);
    i = valueEnd + 1;
    if (name == "width") {
      if (!ReadLength(value, width)) return root;
      hasWidth = width > 0;
    } else if (name == "height") {
      if (!ReadLength(value, height)) return root;
      hasHeight = height > 0;
    } else if (name == "viewBox") {
      if (!ReadViewBox(value, view)) return root;
      hasView = view[2] > 0 && view[3] > 0;
    } else if (!(name == "xmlns" || name.starts_with("xmlns:") || NameIs(name, {"version", "id", "baseProfile"}))) {
      // RasterRows writes a band's root tag anew, so an attribute such as fill would be lost
      // there. The size stays known; only bands are ruled out.
      plainAttributes = false;
    }
  }
  root.contentStart = svg.find('>', i) + 1;
  // Without width and height SDL_image takes the viewBox's size; without either, the drawing's bounds.
  root.width = hasWidth ? width : view[2];
  root.height = hasHeight ? height : view[3];
  if (!(root.width > 0 && root.height > 0)) return root;
  root.sized = true;
  if (hasView) {
    root.viewX = view[0];
    root.viewY = view[1];
    root.viewW = view[2];
    root.viewH = view[3];
  } else {
    root.viewW = root.width;
    root.viewH = root.height;
  }
  float sx = root.width / root.viewW, sy = root.height / root.viewH;
  std::string_view content = svg.substr(root.contentStart);
  // Both axes must scale alike: 48 x 48 over a 24 x 24 viewBox gives 2 and 2, but 48 x 24 gives 2
  // and 1 and is drawn whole. The searches are plain text, so a match inside a comment also rules
  // out bands.
  root.bandable = plainAttributes && std::fabs(sx - sy) <= 1e-5f * std::max(sx, sy) &&
                  content.find("<svg") == std::string_view::npos && content.find("gradientUnits") == std::string_view::npos &&
                  content.find("<style") == std::string_view::npos && PercentagesAreLocal(content);
  return root;
}

bool PlanCover(const Root& root, int w, int h, Plan& plan) {
  if (!root.sized || w <= 0 || h <= 0) return false;
  // What SDL_image makes of a box: scale = min(box / size) per side, surface = ceil(size * scale).
  auto fit = [&](int boxW, int boxH) {
    float scale = std::min(static_cast<float>(boxW) / root.width, static_cast<float>(boxH) / root.height);
    plan = {boxW, boxH, static_cast<int>(std::ceil(root.width * scale)), static_cast<int>(std::ceil(root.height * scale)), scale};
    return plan.outW > 0 && plan.outH > 0 && plan.outW <= kMaxSide && plan.outH <= kMaxSide;
  };
  // Has to succeed first: the surface sides it plans are the divisors below.
  if (!fit(w, h)) return false;
  if (plan.outW == w && plan.outH == h) return true;
  // A 128 x 64 drawing for a 64 x 64 target first fits as 64 x 32, so k = max(1, 2) = 2. The box
  // grows to 128 x 64, and the second fit covers the target.
  float k = std::max(static_cast<float>(w) / plan.outW, static_cast<float>(h) / plan.outH);
  int coverW = std::min(kMaxSide, static_cast<int>(std::ceil(plan.outW * k)));
  int coverH = std::min(kMaxSide, static_cast<int>(std::ceil(plan.outH * k)));
  return fit(coverW, coverH);
}

SDL_Surface* Raster(const std::string& svg, int w, int h) {
  SDL_RWops* src = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!src) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(src, w, h);
  // The loader leaves the source open, and the source only points into `svg`, so it is closed here
  // on success and failure alike.
  SDL_RWclose(src);
  if (s && (s->w <= 0 || s->h <= 0)) {  // text that parses to no drawing at all
    SDL_FreeSurface(s);
    SDL_SetError("no drawing in the SVG");
    s = nullptr;
  }
  return s;
}

bool RasterRows(const std::string& svg, const Root& root, const Plan& plan, int row0, int row1, SDL_Surface* out) {
  if (!out || out->format->format != SDL_PIXELFORMAT_ARGB8888 || out->w != plan.outW || out->h != plan.outH ||
      row0 < 0 || row1 > plan.outH || row0 >= row1)
    return false;
  const int rows = row1 - row0;
  SDL_Surface* s;
  bool fits;
  // All rows at once use the text unchanged, so this way also serves drawings that are not
  // bandable.
  if (rows == plan.outH) {
    s = Raster(svg, plan.boxW, plan.boxH);
    fits = s && s->w == plan.outW && s->h == plan.outH;
  } else {
    if (!root.bandable) return false;
    // The same drawing with the viewBox narrowed to these rows. One surface row is this many
    // viewBox units (SDL_image maps the viewBox by the smaller of its two scales).
    double unitsPerRow = 1.0 / (static_cast<double>(plan.scale) * std::min(root.width / root.viewW, root.height / root.viewH));
    // With a 100 x 200 root, viewBox 0 0 50 100 and scale 2, a row is 1 / (2 * 2) = 0.25 units.
    // Rows 100 to 200 then get height 100 / 2 = 50 and viewBox 0 25 50 25.
    std::string band = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    AppendNumber(band, root.width);
    band += "\" height=\"";
    AppendNumber(band, static_cast<float>(rows) / plan.scale);
    band += "\" viewBox=\"";
    AppendNumber(band, root.viewX);
    band += ' ';
    AppendNumber(band, root.viewY + row0 * unitsPerRow);
    band += ' ';
    AppendNumber(band, root.viewW);
    band += ' ';
    AppendNumber(band, rows * unitsPerRow);
    band += "\">";
    // Runs to the end of the text, so the drawing's own closing tag ends the band.
    band.append(svg, root.contentStart);
    s = Raster(band, plan.outW, rows);
    // Float rounding may add a row or column past the plan; the pixels before it are the same.
    fits = s && s->w >= plan.outW && s->w <= plan.outW + 1 && s->h >= rows && s->h <= rows + 1;
  }
  // ToArgbRows takes four bytes a pixel in R, G, B, A order, so no other format may reach it.
  if (fits) fits = s->format->format == SDL_PIXELFORMAT_RGBA32;
  if (fits) ToArgbRows(s, rows, plan.outW, out, row0);
  // Reached with a null surface too, which SDL_FreeSurface ignores.
  SDL_FreeSurface(s);
  return fits;
}

}  // namespace Engine::Svg
