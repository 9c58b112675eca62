#include "engine/ui/FontLibrary.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace engine {

namespace {
TTF_Font* AsFont(void* p) {
    return static_cast<TTF_Font*>(p);
}

int WrapAlign(TextHAlign a) {
    switch (a) {
    case TextHAlign::Center:
        return TTF_WRAPPED_ALIGN_CENTER;
    case TextHAlign::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    default:
        return TTF_WRAPPED_ALIGN_LEFT;
    }
}
// Width in pixels of the widest '\n'-separated line, without outline.
int WidestLine(TTF_Font* font, const std::string& text) {
    int widest = 0;
    size_t start = 0;
    std::string line;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        line.assign(text, start, end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 && w > widest) widest = w;
        start = end + 1;
    }
    return widest;
}

} // namespace

const char* FontLibrary::DefaultRegularPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
const char* FontLibrary::DefaultBoldPath() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

FontLibrary::FontLibrary() : FontLibrary(DefaultRegularPath(), DefaultBoldPath()) {}

FontLibrary::FontLibrary(std::string regularPath, std::string boldPath)
    : paths_{std::move(regularPath), std::move(boldPath)} {}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(AsFont(font));
    // TTF_Init and TTF_Quit are counted, so other users of the library keep it open.
    if (initialised_) TTF_Quit();
}

bool FontLibrary::EnsureInit() {
    if (initialised_) return true;
    if (initFailed_) return false;
    if (TTF_Init() != 0) {
        initFailed_ = true;
        Log::Error(std::string("Cannot start the font library: ") + TTF_GetError() +
                   "; texts will not be drawn.");
        return false;
    }
    initialised_ = true;
    return true;
}

bool FontLibrary::Available(bool bold) {
    return FontFor(bold, 16) != nullptr;
}

void* FontLibrary::FontFor(bool bold, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!EnsureInit()) return nullptr;
    const std::string& path = paths_[bold ? 1 : 0];
    std::error_code ec;
    TTF_Font* font = nullptr;
    if (std::filesystem::is_regular_file(path, ec)) font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !reportedMissing_[bold ? 1 : 0]) {
        reportedMissing_[bold ? 1 : 0] = true;
        Log::Error("Font not found or unreadable: " + path +
                   "; texts in this weight will not be drawn. Install the fonts-dejavu-core package.");
    }
    // A missing font is remembered too, so it is reported once and not looked for every frame.
    fonts_[key] = font;
    return font;
}

bool FontLibrary::Rasterize(const TextRequest& r, TextBitmap& out) {
    out.width = out.height = 0;
    out.rgba.clear();
    TTF_Font* font = AsFont(FontFor(r.bold, r.pixelSize));
    if (!font || r.text.empty()) return false;
    std::string text(r.text);
    // The wrapped renderer makes its surface as wide as the wrap width once it wraps; text whose lines
    // all fit is rendered unwrapped so that its size is the glyphs' own.
    int wrap = r.wrapWidth;
    if (wrap > 0 && WidestLine(font, text) <= wrap) wrap = 0;
    // Outlined glyphs are wider by the outline on both sides; wrapping at the widened width keeps the
    // line breaks of the plain rendering.
    if (wrap > 0) wrap += 2 * r.outline;
    TTF_SetFontOutline(font, r.outline);
    TTF_SetFontWrappedAlign(font, WrapAlign(r.align));
    const SDL_Color white{255, 255, 255, 255};
    // The wrapped renderer also breaks at '\n'; a wrap width of 0 means "only at '\n'".
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap));
    TTF_SetFontOutline(font, 0);
    if (!surface) {
        Log::Warning(std::string("Cannot render text \"") + text + "\": " + TTF_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        Log::Warning(std::string("Cannot convert rendered text: ") + SDL_GetError());
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4,
                    src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(out.width) * 4);
    SDL_FreeSurface(rgba);
    ++rasterizeCount_;
    return true;
}

} // namespace engine
