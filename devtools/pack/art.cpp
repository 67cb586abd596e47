/*
 * Turns SVG drawings and named pictures from icon sets into PNG assets. Sources and lists are
 * scanned for references such as a set's prefix and a name; each reference, and each drawing of a
 * list, becomes SVG text that Draw wraps in an asset. The work is left to that asset's closure:
 * WithArtEmbedded swaps references for the sets' own markup, then Rasterise paints the result
 * through librsvg and cairo.
 */
#include "devtools/pack/art.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <pugixml.hpp>
#include <sstream>

namespace pack {
namespace {

constexpr const char* kWhite = "#FFFFFF";
constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789-";

// The deleter is a type without state, so the pointer stays as small as a raw one, and Free is not
// called for null.
template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* owned) { Free(owned); })>;

// Takes over the error and frees it; the exception copies the message before that happens.
void ThrowIfSet(GError* error) {
  if (const Owned<GError, g_error_free> owned{error}) throw std::runtime_error(owned->message);
}

// Falls back on the viewBox where width and height give no pixels, and rounds up so that no edge
// is cut: 24.5 becomes 25.
std::array<int, 2> OwnSize(RsvgHandle* drawing) {
  double width = 0, height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(drawing, &width, &height)) {
    gboolean hasViewBox = false;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(drawing, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
    if (!hasViewBox) throw std::runtime_error("the drawing has neither a size nor a viewBox");
    width = viewBox.width;
    height = viewBox.height;
  }
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

std::string Rasterise(const std::string& svg, std::array<int, 2> size) {
  GError* error = nullptr;
  const Owned<RsvgHandle, g_object_unref> drawing(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
  ThrowIfSet(error);
  // A first side of 0 stands for "no size given"; the second is not looked at.
  const auto [width, height] = size[0] > 0 ? size : OwnSize(drawing.get());

  const Owned<cairo_surface_t, cairo_surface_destroy> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  const Owned<cairo_t, cairo_destroy> canvas(cairo_create(surface.get()));
  const RsvgRectangle viewport = {0, 0, static_cast<double>(width), static_cast<double>(height)};
  rsvg_handle_render_document(drawing.get(), canvas.get(), &viewport, &error);
  ThrowIfSet(error);

  std::string png;
  const auto append = [](void* to, const unsigned char* bytes, unsigned length) {
    static_cast<std::string*>(to)->append(reinterpret_cast<const char*>(bytes), length);
    return CAIRO_STATUS_SUCCESS;
  };
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), append, &png);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
  return png;
}

// Puts each member of the entry in place of its name in braces: with "count": 3, `{count}` becomes
// `3`. Strings go in without their quotes and unescaped, other values as JSON.
std::string WithParameters(std::string svg, const Json& entry) {
  for (const auto& [key, value] : entry.items()) {
    const std::string mark = "{" + key + "}", text = value.is_string() ? value.get<std::string>() : value.dump();
    // Goes on behind the inserted text, so a value that holds its own mark does not loop for ever.
    for (size_t at = 0; (at = svg.find(mark, at)) != std::string::npos; at += text.size()) {
      svg.replace(at, mark.size(), text);
    }
  }
  return svg;
}

/// Whether the text from `start` to `end` names a picture, and is not prose or the stem of a computed name.
bool IsReference(std::string_view text, size_t start, size_t end, bool isCode) {
  const char before = start > 0 ? text[start - 1] : ' ', after = end < text.size() ? text[end] : ' ';
  // A bare prefix ends in a colon; a trailing hyphen or a brace after it means that the rest of
  // the name is filled in elsewhere.
  if (text[end - 1] == ':' || text[end - 1] == '-' || after == '{') return false;
  if (!isCode) return !std::isalnum(static_cast<unsigned char>(before));
  // On the first line rfind gives npos, and adding 1 wraps it to 0. In code a reference must fill
  // a whole string literal, with no `//` before it on its line.
  const size_t line = text.rfind('\n', start) + 1;
  return before == '"' && after == '"' && text.substr(line, start - line).find("//") == std::string_view::npos;
}

}  // namespace

ArtSet::ArtSet(std::string prefix, const std::string& package, int size)
    : prefix(std::move(prefix)), size(size), folder("node_modules/@iconify-json/" + package) {}

std::string ArtSet::Markup(const std::string& name) const {
  // Reads the set at its first use, once even if several threads ask together. If reading throws,
  // the next call tries again.
  std::call_once(loaded, [&] { pictures = nlohmann::json::parse(ReadFile(folder / "icons.json")); });
  const nlohmann::json& set = pictures;
  const nlohmann::json alias = set["aliases"].value(name, nlohmann::json::object());
  // An alias gives its parent's name and perhaps a flip; any other name stands for itself.
  const auto picture = set["icons"].find(alias.value("parent", name));
  if (picture == set["icons"].end()) {
    throw std::runtime_error(fmt::format("there is no {}{} in {}/icons.json", prefix, name, folder.string()));
  }
  const int width = picture->value("width", set["width"].get<int>());
  const int height = picture->value("height", set["height"].get<int>());
  // Mirroring about x = 0 would move the drawing out of the box, so it is shifted back by its
  // width: at width 128, x = 10 lands on 118.
  const std::string flip = alias.value("hFlip", false) ? fmt::format("translate({}) scale(-1 1)", width) : "scale(1)";
  return fmt::format(R"(<svg viewBox="0 0 {} {}"><g transform="{}">{}</g></svg>)", width, height, flip,
                     picture->at("body").get<std::string>());
}

void Art::FindReferences(std::string_view text, const fs::path& file) {
  const bool isCode = file.extension() == ".cpp" || file.extension() == ".h";
  for (const ArtSet& set : sets) {
    for (size_t start = 0, end = 0; (start = text.find(set.prefix, end)) != std::string_view::npos;) {
      // A name that runs to the end of the text gives npos, which min turns into the text's size.
      // The next search starts here, so it always advances.
      end = std::min(text.find_first_not_of(kNameCharacters, start + set.prefix.size()), text.size());
      const std::string reference(text.substr(start, end - start));
      if (IsReference(text, start, end, isCode) && !references.contains(reference)) {
        references[reference] = PlaceOf(file, text, start);
      }
    }
  }
}

void Art::AddSharedBundles(Plan& plan) const {
  for (const ArtSet& set : sets) {
    std::vector<Asset> pictures;
    for (const auto& [reference, place] : references) {
      // SetOf takes the first set whose prefix fits, so a reference goes into one bundle even if
      // two prefixes overlap.
      if (SetOf(reference) != &set) continue;
      pictures.push_back(FromReference(reference.substr(set.prefix.size()), reference, kWhite, {}, place));
    }
    plan.AddBundle("art/" + set.prefix.substr(0, set.prefix.size() - 1), set.folder, std::move(pictures));
  }
}

Asset Art::FromSvg(const fs::path& file) const {
  const std::string svg = ReadFile(file);
  CheckXml(svg, file);
  return Draw(file.stem(), svg, {}, file);
}

Asset Art::FromEntry(const std::string& name, const Json& entry, const fs::path& list) const {
  // The short form, a bare string, is the same as an entry with nothing but "art".
  if (entry.is_string()) return FromEntry(name, {{"art", entry}}, list);
  const std::string art = entry.at("art"), place = fmt::format("{} ({})", list.string(), name);
  // A number means a square, so 64 gives 64 by 64; a pair is width and height. Without either the
  // size is 0: a reference then takes its set's size, a file its own.
  const Json given = entry.value("size", Json(0));
  const Size size = given.is_array() ? given.get<Size>() : Size{given.get<int>(), given.get<int>()};
  if (SetOf(art)) return FromReference(name, art, entry.value("color", kWhite), size, place);

  const fs::path file = list.parent_path() / art;
  const std::string svg = WithParameters(ReadFile(file), entry);
  // Checked after the parameters are in, since a value with `<` or `&` can break the markup.
  CheckXml(svg, file);
  return Draw(name, svg, size, place);
}

const ArtSet* Art::SetOf(std::string_view reference) const {
  const auto found = std::ranges::find_if(sets, [&](const ArtSet& set) { return reference.starts_with(set.prefix); });
  return found == sets.end() ? nullptr : &*found;
}

Asset Art::FromReference(const std::string& name, const std::string& reference, const std::string& color, Size size,
                         const std::string& place) const {
  if (size[0] == 0) size.fill(SetOf(reference)->size);
  const std::string svg =
      fmt::format(R"(<svg viewBox="0 0 {0} {1}"><image href="{2}" width="{0}" height="{1}" color="{3}"/></svg>)",
                  size[0], size[1], reference, color);
  return Draw(name, svg, size, place);
}

Asset Art::Draw(const std::string& name, const std::string& svg, Size size, const std::string& place) const {
  // The text that goes with the asset holds the references, not the drawings behind them, so
  // setsVersion stands beside size and markup. The closure copies `svg` and `size` but keeps
  // `this`: the Art must outlive its run. An unknown picture name throws in there, not here.
  return Asset::Rendered(name + ".png", fmt::format("{} {} {} {}", setsVersion, size[0], size[1], svg), place,
                         [this, svg, size] { return Rasterise(WithArtEmbedded(svg), size); });
}

/// Turns each <image href="emoji:…"> into a group around the picture's own drawing.
std::string Art::WithArtEmbedded(const std::string& svg) const {
  pugi::xml_document document;
  document.load_string(svg.c_str());
  pugi::xml_node root = document.document_element();
  // librsvg knows elements by their namespace, and the markup made in FromReference has none.
  if (!root.attribute("xmlns")) root.append_attribute("xmlns") = "http://www.w3.org/2000/svg";

  // The nodes are gathered before any is changed, so an <image> inside embedded markup is not
  // visited.
  for (const pugi::xpath_node& found : document.select_nodes("//image")) {
    pugi::xml_node image = found.node();
    const std::string reference = image.attribute("href").value();
    const ArtSet* set = SetOf(reference);
    if (!set) throw std::runtime_error("an image must be an icon or an emoji, not '" + reference + "'");
    const std::string markup = set->Markup(reference.substr(set->prefix.size()));
    image.set_name("g");
    image.remove_attribute("href");
    image.append_buffer(markup.data(), markup.size());
    // Parts of a picture painted in currentColor inherit this from the group.
    if (!image.attribute("color")) image.append_attribute("color") = kWhite;
    // A <g> ignores these four, so they move to the nested <svg>, which scales its viewBox into
    // that box. One that is absent is skipped, as pugixml does nothing with a null attribute.
    for (const char* placing : {"x", "y", "width", "height"}) {
      image.last_child().append_copy(image.attribute(placing));
      image.remove_attribute(placing);
    }
  }
  std::ostringstream text;
  document.save(text, "", pugi::format_raw);
  return text.str();
}

void CheckXml(const std::string& text, const fs::path& file) {
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  if (!result) throw ContentError(PlaceOf(file, text, result.offset), result.description());
}

}  // namespace pack
