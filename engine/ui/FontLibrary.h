#pragma once
// Turns text into pixels with the DejaVu Sans fonts (regular and bold). Fonts are opened once per
// pixel size and kept. When the font files are missing, one log line says so and texts draw nothing.
//
// DejaVu has no Thai and no Chinese: for a text with characters it lacks, the first installed fallback
// face that has every character of the text draws the whole text (Thai from the TLWG or Noto packages,
// Chinese from WenQuanYi or Noto CJK). When no face has them all, the one missing the fewest draws it
// and one log line per script names the package to install.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

enum class TextHAlign { Left = 0, Center = 1, Right = 2 };

struct TextRequest {
    std::string_view text;
    int pixelSize = 32; // font size in pixels
    bool bold = false;
    int wrapWidth = 0;                   // pixels; 0: no wrapping (lines break only at '\n')
    int outline = 0;                     // pixels of outline around each glyph (0: plain glyphs)
    TextHAlign align = TextHAlign::Left; // of the lines within a wrapped block
};

// White glyphs on a transparent background, straight RGBA8, row by row from the top; drawing tints them.
struct TextBitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

class FontLibrary {
public:
    // Regular and bold DejaVu Sans from the system font folder; other files can be named for tests.
    FontLibrary();
    FontLibrary(std::string regularPath, std::string boldPath);
    // A regular and bold pair of font files (the same file for both when a face has no bold).
    struct Face {
        std::string regular, bold;
    };
    // Faces tried, in order, for texts the main face cannot draw. Only existing files are added.
    void AddFallback(Face face);
    // The fallback faces of the installed font packages that exist on this machine.
    static std::vector<Face> InstalledFallbacks();
    // The face (0: the main one) that will draw this text.
    int FaceFor(std::string_view text, bool bold);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static const char* DefaultRegularPath();
    static const char* DefaultBoldPath();

    // Renders the text; false (and an empty bitmap) when the font is missing or the text is empty.
    bool Rasterize(const TextRequest& request, TextBitmap& out);
    // Whether the font of that weight could be opened.
    bool Available(bool bold);
    // Width in pixels of the widest word of the request's text, without outline: a wrapped text
    // narrower than that breaks a word apart. Words of scripts that break between any two characters
    // (Thai, Chinese) do not count. 0 when the font is missing.
    int WidestWord(const TextRequest& request);

    // How many times text was rendered to pixels (tests check that unchanged texts are not re-rendered).
    int rasterizeCount() const { return rasterizeCount_; }

private:
    void* FontFor(bool bold, int pixelSize, int face = 0); // TTF_Font*
    bool EnsureInit();
    void ReportMissingScript(char32_t codePoint);

    std::vector<Face> faces_;
    bool reportedMissing_[2] = {false, false};
    std::vector<std::string> reportedScripts_;
    bool initialised_ = false;
    bool initFailed_ = false;
    std::map<std::tuple<int, bool, int>, void*> fonts_;
    int rasterizeCount_ = 0;
};

} // namespace engine
