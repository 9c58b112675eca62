/*
 * Picks a font face for a text, opens it through SDL_ttf at the wanted size and renders the text
 * to tightly packed RGBA pixels. Rasterize and WidestWord both choose through FaceFor and fetch
 * through FontFor, so measured and drawn text use the same font. FontFor starts the library on
 * first need and caches each result by face, weight and size. A face is known by its index in
 * faces_, where 0 is the main one and the fallbacks follow in order of preference.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <fmt/format.h>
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
    // The test is <= so that the empty line after a final '\n' is visited too; setting start to
    // end + 1 then goes past the size and ends the loop.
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

// Only this constructor adds the installed fallbacks; the one taking paths starts with the main
// face alone, so its results do not depend on the machine's other fonts.
FontLibrary::FontLibrary() : FontLibrary(DefaultRegularPath(), DefaultBoldPath()) {
    for (Face& face : InstalledFallbacks())
        AddFallback(std::move(face));
}

FontLibrary::FontLibrary(std::string regularPath, std::string boldPath)
    : faces_{{std::move(regularPath), std::move(boldPath)}} {}

std::vector<FontLibrary::Face> FontLibrary::InstalledFallbacks() {
    static const Face candidates[] = {
        // Thai with Latin letters and digits, so mixed labels stay in one face.
        {"/usr/share/fonts/truetype/tlwg/Loma.ttf", "/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf"},
        {"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf",
         "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf"},
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
         "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"},
        {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
         "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"},
    };
    // Order matters, since FaceFor takes the first face that covers a text. Only the regular file
    // is tested here; AddFallback deals with a missing bold.
    std::vector<Face> found;
    std::error_code ec;
    for (const Face& face : candidates)
        if (std::filesystem::is_regular_file(face.regular, ec)) found.push_back(face);
    return found;
}

void FontLibrary::AddFallback(Face face) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(face.regular, ec)) return;
    // Without a bold file the regular one serves both weights. Faces are only appended, so the
    // indices used as cache keys stay valid.
    if (!std::filesystem::is_regular_file(face.bold, ec)) face.bold = face.regular;
    faces_.push_back(std::move(face));
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit. Null entries are remembered failures and have nothing
    // to close.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(AsFont(font));
    // TTF_Init and TTF_Quit are counted, so other users of the library keep it open.
    if (initialised_) TTF_Quit();
}

bool FontLibrary::EnsureInit() {
    if (initialised_) return true;
    // A failed start is final for this object: there is no second attempt and no second log line.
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

int FontLibrary::WidestWord(const TextRequest& r) {
    if (r.text.empty()) return 0;
    // WidestWord leaves the font's outline at 0, the value Rasterize restores after each use, so
    // the width is that of the plain glyphs.
    TTF_Font* font = AsFont(FontFor(r.bold, r.pixelSize, FaceFor(r.text, r.bold)));
    if (!font) return 0;
    int widest = 0;
    std::string word;
    auto measure = [&] {
        // Thai (U+0E00..U+0E7F, lead bytes E0 B8/B9) and the CJK blocks (lead bytes E3 and up) wrap
        // anywhere, so a long run of them is no word that must stay whole.
        for (std::size_t i = 0; i < word.size(); ++i) {
            // B8 and B9 both become B8 once the lowest bit is masked off. Lao, which starts with
            // E0 BA, does not match and is still measured as a word.
            const auto b = static_cast<unsigned char>(word[i]);
            const bool thai =
                b == 0xE0 && i + 1 < word.size() && (static_cast<unsigned char>(word[i + 1]) & 0xFE) == 0xB8;
            if (thai || b >= 0xE3) return;
        }
        int w = 0, h = 0;
        if (!word.empty() && TTF_SizeUTF8(font, word.c_str(), &w, &h) == 0 && w > widest) widest = w;
    };
    // Splitting by bytes is sound in UTF-8, where a space or '\n' byte never occurs inside a
    // longer character.
    for (char c : r.text) {
        if (c == ' ' || c == '\n') {
            measure();
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no separator after it and is measured here.
    measure();
    return widest;
}

namespace {

// The code points of UTF-8 text; malformed bytes come out as U+FFFD.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte give the length; 0 marks a byte that cannot start a
        // character.
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(0xFFFD);
            // Just one byte is skipped, so decoding picks up again at the next valid start.
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the first byte, and each further byte adds six. E0 B8
        // 81 gives 0, then 0x38, then 0xE01, a Thai letter.
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Used to group log lines; null makes ReportMissingScript name the single code point instead, such
// as U+05D0.
const char* ScriptOf(char32_t cp) {
    if (cp >= 0x0E00 && cp <= 0x0E7F) return "Thai";
    if ((cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0xFF00 && cp <= 0xFFEF))
        return "Chinese";
    if (cp >= 0xAC00 && cp <= 0xD7AF) return "Korean";
    return nullptr;
}

} // namespace

void FontLibrary::ReportMissingScript(char32_t cp) {
    const char* script = ScriptOf(cp);
    const std::string name = script ? script : "U+" + fmt::format("{:04X}", static_cast<unsigned>(cp));
    // U+0E01 and U+0E02 both go by "Thai" and log one line between them, while code points outside
    // the known scripts log one line each.
    for (const std::string& reported : reportedScripts_)
        if (reported == name) return;
    reportedScripts_.push_back(name);
    std::string hint = "install fonts-tlwg-loma-ttf or fonts-noto-core for Thai and fonts-wqy-microhei "
                       "or fonts-noto-cjk for Chinese";
    Log::Warning("No installed font can draw " + name + " text (U+" +
                 fmt::format("{:04X}", static_cast<unsigned>(cp)) + "); such texts show boxes. To fix, " +
                 hint + ".");
}

int FontLibrary::FaceFor(std::string_view text, bool bold) {
    const std::vector<char32_t> points = CodePoints(text);
    int best = 0;
    // Starts at the largest value, so the first face that opens beats it. When none opens, 0 is
    // returned and the caller's FontFor yields null.
    std::size_t bestMissing = static_cast<std::size_t>(-1);
    char32_t firstMissing = 0;
    for (int face = 0; face < static_cast<int>(faces_.size()); ++face) {
        // Coverage is probed at one fixed size, so each face and weight needs just one extra
        // cached font, whatever sizes are drawn.
        TTF_Font* font = AsFont(FontFor(bold, 16, face));
        if (!font) continue;
        std::size_t missing = 0;
        char32_t firstHere = 0;
        for (char32_t cp : points) {
            if (cp == '\n' || cp == ' ' || TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) continue;
            if (!missing) firstHere = cp;
            ++missing;
        }
        if (missing == 0) return face;
        // Strictly fewer, so ties go to the earlier face. If the main face lacks 3 characters and
        // a fallback 1, the fallback draws the text, but the warning names the first character the
        // main face lacks.
        if (missing < bestMissing) {
            bestMissing = missing;
            best = face;
            if (face == 0) firstMissing = firstHere;
        }
    }
    // Reached only when no face covers the whole text. If the main face did not open, firstMissing
    // is still 0 and FontFor's error is the only message.
    if (firstMissing) ReportMissingScript(firstMissing);
    return best;
}

void* FontLibrary::FontFor(bool bold, int pixelSize, int face) {
    // Sizes below 1 share the entry for 1 pixel. `face` must be a valid index into faces_, as it
    // is not checked here.
    if (pixelSize < 1) pixelSize = 1;
    auto key = std::make_tuple(face, bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!EnsureInit()) return nullptr;
    const std::string& path =
        bold ? faces_[static_cast<std::size_t>(face)].bold : faces_[static_cast<std::size_t>(face)].regular;
    std::error_code ec;
    TTF_Font* font = nullptr;
    if (std::filesystem::is_regular_file(path, ec)) font = TTF_OpenFont(path.c_str(), pixelSize);
    // Only the main face is reported, once per weight: each size has its own cache key, so without
    // the flag 16 and 32 pixels would log the same missing file twice. A fallback that fails is
    // simply passed over by FaceFor.
    if (!font && face == 0 && !reportedMissing_[bold ? 1 : 0]) {
        reportedMissing_[bold ? 1 : 0] = true;
        Log::Error("Font not found or unreadable: " + path +
                   "; texts in this weight will not be drawn. Install the fonts-dejavu-core package.");
    }
    // A missing font is remembered too, so it is reported once and not looked for every frame.
    fonts_[key] = font;
    return font;
}

bool FontLibrary::Rasterize(const TextRequest& r, TextBitmap& out) {
    // Cleared first, so each early return leaves an empty bitmap and not the previous text.
    out.width = out.height = 0;
    out.rgba.clear();
    if (r.text.empty()) return false;
    TTF_Font* font = AsFont(FontFor(r.bold, r.pixelSize, FaceFor(r.text, r.bold)));
    if (!font) return false;
    // SDL_ttf needs a terminating zero, which a string_view does not promise.
    std::string text(r.text);
    // The wrapped renderer makes its surface as wide as the wrap width once it wraps; text whose lines
    // all fit is rendered unwrapped so that its size is the glyphs' own.
    int wrap = r.wrapWidth;
    // For a wrap width of 200, a widest line of 180 turns wrapping off; one of 260 keeps it, and
    // an outline of 2 then raises the width to 204.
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
    // The font is shared through the cache, so the outline has to be reset before any return; left
    // on, it would widen later measurements.
    TTF_SetFontOutline(font, 0);
    if (!surface) {
        Log::Warning(std::string("Cannot render text \"") + text + "\": " + TTF_GetError());
        return false;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any platform, which is the layout
    // TextBitmap promises.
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
    // Copied row by row because a surface's pitch may be larger than width * 4; the bitmap has no
    // padding between rows.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width) * 4,
                    src + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(out.width) * 4);
    SDL_FreeSurface(rgba);
    // Counts completed renderings only; empty texts and failures return earlier.
    ++rasterizeCount_;
    return true;
}

} // namespace engine
