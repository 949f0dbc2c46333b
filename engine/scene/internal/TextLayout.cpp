#include "engine/scene/internal/TextLayout.h"

#include <algorithm>

namespace eng::text {

namespace {

struct LineBuilder {
    const MetricsFn& metrics;
    const KerningFn& kerning;

    // Pen positions for `line` and its width.
    float place(const std::u32string& line, std::vector<float>* pens) const {
        float pen = 0, width = 0;
        uint32_t prev = 0;
        for (char32_t c : line) {
            GlyphMetrics g = metrics(c);
            if (!g.exists) {
                if (pens) pens->push_back(-1);
                continue;
            }
            if (prev) pen += kerning(prev, c);
            if (pens) pens->push_back(pen);
            if (g.inkRight > 0) width = std::max(width, pen + g.inkRight);  // blanks draw nothing
            pen += g.advance;
            prev = c;
        }
        return width;
    }
};

// Greedy wrapping of one hard line.
std::vector<std::u32string> wrap(const std::u32string& line, float maxWidth, const LineBuilder& b) {
    std::vector<std::u32string> out;
    std::u32string current;
    for (char32_t c : line) {
        current.push_back(c);
        if (maxWidth <= 0 || current.size() == 1 || b.place(current, nullptr) <= maxWidth) continue;
        size_t space = current.find_last_of(U' ', current.size() - 2);
        std::u32string rest;
        if (space != std::u32string::npos && space > 0) {
            rest = current.substr(space + 1);
            current.resize(space);
        } else {
            rest = current.substr(current.size() - 1);
            current.pop_back();
        }
        while (!current.empty() && current.back() == U' ')
            current.pop_back();
        if (!current.empty()) out.push_back(current);
        current = rest;
    }
    out.push_back(current);
    return out;
}

}  // namespace

Layout layoutText(const std::u32string& text, float maxWidth, const MetricsFn& metrics,
                  const KerningFn& kerning) {
    Layout layout;
    LineBuilder b{metrics, kerning};
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find(U'\n', start);
        std::u32string hard = text.substr(start, nl == std::u32string::npos ? nl : nl - start);
        if (!hard.empty() && hard.back() == U'\r') hard.pop_back();
        for (auto& l : wrap(hard, maxWidth, b))
            lines.push_back(std::move(l));
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<float> pens;
        float w = b.place(lines[i], &pens);
        layout.lineWidths.push_back(w);
        layout.width = std::max(layout.width, w);
        for (size_t k = 0; k < lines[i].size(); ++k) {
            char32_t c = lines[i][k];
            if (pens[k] < 0) {
                if (std::find(layout.missing.begin(), layout.missing.end(), c) ==
                    layout.missing.end())
                    layout.missing.push_back(c);
                continue;
            }
            layout.glyphs.push_back({c, pens[k], static_cast<int>(i)});
        }
    }
    return layout;
}

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

}  // namespace eng::text
