/*
 * Checks a built picture and appends what it finds to the picture's own errors and warnings,
 * leaving the rest of it unchanged. Run goes from the colour count through the single areas and
 * the colour pairs to FindGaps, and ends with advice on how many areas and colours read well. It
 * does not stop at the first problem, so one run shows the whole list. It needs a picture that
 * PictureBuilder::Build has completed, because it reads the masks, the outline, the part counts
 * and the number sizes. Sizes are judged in screen pixels through FitScale, positions are printed
 * in view units.
 */
#include "PictureLint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/ColorDifference.h"

namespace tvpic {

namespace {

// The format must take exactly one double. Text beyond 63 characters is cut off.
std::string Fmt(const char* f, double a) {
    char b[64];
    std::snprintf(b, sizeof b, f, a);
    return b;
}

// Takes 0xRRGGBB; the casts drop the higher bits, so 0xFF8040 gives 255, 128, 64.
tv::Color ToColor(uint32_t rgb) {
    return tv::Color::FromBytes(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                static_cast<uint8_t>(rgb));
}

// Holes inside the picture are errors; bare page along the edge is only worth a warning
// (a picture may stand on the page without a background).
void FindGaps(BuiltPicture& pic, const std::string& fn) {
    // Adds up the coverage of each canvas pixel, floods the uncovered ones from the border to find
    // bare page, and takes what the flood did not reach as holes. The order matters: without the
    // border flood first, bare page would be reported as a gap.
    const int W = pic.canvasW, H = pic.canvasH;
    const size_t n = static_cast<size_t>(W) * H;
    std::vector<uint16_t> sum(n, 0);
    // The area with the most alpha at each pixel, -1 for none; on a tie the lower index stays. It
    // is used only to name a gap's neighbours.
    std::vector<int16_t> owner(n, -1);
    std::vector<uint8_t> best(n, 0);
    for (size_t k = 0; k < pic.areas.size(); ++k) {
        const AlphaMap& v = pic.areas[k].visible;
        for (int y = 0; y < v.rect.h; ++y)
            for (int x = 0; x < v.rect.w; ++x) {
                const uint8_t a = v.a[static_cast<size_t>(y) * v.rect.w + x];
                if (!a) continue;
                const size_t i = static_cast<size_t>(y + v.rect.y) * W + (x + v.rect.x);
                sum[i] = static_cast<uint16_t>(sum[i] + a);
                if (a > best[i]) {
                    best[i] = a;
                    owner[i] = static_cast<int16_t>(k);
                }
            }
    }
    // 0: uncovered inside, 1: covered, 2: outside the picture (reached from the border).
    std::vector<uint8_t> state(n);
    // Areas and outline count together: an area's 60 and the outline's 70 make 130, which is
    // covered although neither reaches 128 alone.
    for (size_t i = 0; i < n; ++i) state[i] = sum[i] + pic.outline[i] >= 128 ? 1 : 0;
    std::vector<size_t> stack;
    // Corners are offered twice; the second time their state is no longer 0 and they are passed
    // over.
    auto seed = [&](int x, int y) {
        const size_t i = static_cast<size_t>(y) * W + x;
        if (state[i] == 0) {
            state[i] = 2;
            stack.push_back(i);
        }
    };
    for (int x = 0; x < W; ++x) seed(x, 0), seed(x, H - 1);
    for (int y = 0; y < H; ++y) seed(0, y), seed(W - 1, y);
    // Works on the shared stack: the caller marks and pushes the starting pixels, and the stack is
    // empty again on return. Diagonal steps count, so a hole that touches bare page only at a
    // corner belongs to the edge and gets a warning, not an error.
    auto flood = [&](uint8_t mark, std::vector<size_t>* members) {
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            if (members) members->push_back(i);
            const int x = static_cast<int>(i % W), y = static_cast<int>(i / W);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                    const size_t j = static_cast<size_t>(ny) * W + nx;
                    if (state[j] == 0) {
                        state[j] = mark;
                        stack.push_back(j);
                    }
                }
        }
    };
    std::vector<size_t> bare;
    flood(2, &bare);
    if (!bare.empty()) {
        double sx = 0, sy = 0;
        // One average over all bare pixels, even when they form several patches, so the printed
        // spot can lie between them.
        for (size_t i : bare) sx += static_cast<double>(i % W), sy += static_cast<double>(i / W);
        pic.warnings.push_back(fn + ": " + std::to_string(bare.size()) + " px along the edge (around (" +
                               Fmt("%.0f", sx / bare.size() / pic.scale) + ", " +
                               Fmt("%.0f", sy / bare.size() / pic.scale) +
                               ")) belong to no area: the bare page shows there");
    }
    int reported = 0, more = 0;
    for (size_t start = 0; start < n; ++start) {
        if (state[start] != 0) continue;
        std::vector<size_t> members;
        // Marked before the flood, like the border seeds, so the starting pixel is collected once.
        state[start] = 3;
        stack.push_back(start);
        flood(3, &members);
        // Tested after the flood, so a gap beyond the fifth is still marked and counted once.
        // Eight gaps give five messages and a line with 3 more.
        if (reported >= 5) {
            ++more;
            continue;
        }
        ++reported;
        double sx = 0, sy = 0;
        std::set<int> around;
        for (size_t i : members) {
            const int x = static_cast<int>(i % W), y = static_cast<int>(i / W);
            sx += x;
            sy += y;
            // Looks 3 px out in each direction, so an area is named even when a thin band of
            // outline lies between it and the gap. The set drops duplicates and lists the areas in
            // drawing order.
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                    const int o = owner[static_cast<size_t>(ny) * W + nx];
                    if (o >= 0) around.insert(o);
                }
        }
        std::string names;
        for (int o : around)
            names += (names.empty() ? "\"" : ", \"") + pic.areas[static_cast<size_t>(o)].id + "\"";
        // Mean pixel position turned into view units: 300 px at scale 2 is printed as 150.
        const double cx = sx / members.size() / pic.scale, cy = sy / members.size() / pic.scale;
        pic.errors.push_back(fn + ": a gap of " + std::to_string(members.size()) + " px around (" +
                             Fmt("%.0f", cx) + ", " + Fmt("%.0f", cy) +
                             ") is wider than the outline stroke and shows through" +
                             (names.empty() ? std::string() : " between areas " + names));
    }
    if (more) pic.errors.push_back(fn + ": and " + std::to_string(more) + " more gaps");
}

}  // namespace

// A square view counts as not portrait and is fitted by width. A portrait view 1250 units high in
// a box 1000 high gives 0.8.
float PictureLint::FitScale(const BuiltPicture& pic, const BuildSettings& st) {
    return pic.viewH > pic.viewW ? st.pictureBoxHeight / static_cast<float>(pic.viewH)
                                 : st.pictureBoxWidth / static_cast<float>(pic.viewW);
}

// Call it after Build has returned true; on an unfinished picture the masks and the outline may
// not be there.
void PictureLint::Run(BuiltPicture& pic, const BuildSettings& st) {
    const std::string fn = pic.source.drawingFile.filename().string();
    auto where = [&](const BuiltArea& a) {
        return fn + ":" + std::to_string(a.line) + ": area \"" + a.id + "\": ";
    };

    const int colours = static_cast<int>(pic.colours.size());
    if (pic.source.stageColourCount != colours)
        pic.errors.push_back(pic.source.definitionFile.filename().string() + ": the stages take " +
                             std::to_string(pic.source.stageColourCount) + " colours but " + fn + " has " +
                             std::to_string(colours));

    const float fit = FitScale(pic, st);
    // Screen pixels per view unit at the closest zoom the picture allows.
    const float zoom = fit * pic.source.maxScale;
    std::vector<int> uses(static_cast<size_t>(colours), 0);
    std::vector<float> widest(static_cast<size_t>(colours), 0.0f);
    for (const BuiltArea& a : pic.areas) {
        if (a.colour >= 0 && a.colour < colours) {
            // Counted before the hidden test below, so a hidden area is still a use of its colour
            // in the last check.
            ++uses[static_cast<size_t>(a.colour)];
            widest[static_cast<size_t>(a.colour)] =
                std::max(widest[static_cast<size_t>(a.colour)], a.inscribedRadius);
        }
        // The size checks would only repeat the problem for an area that cannot be seen, so they
        // are skipped.
        if (a.parts == 0) {
            pic.errors.push_back(where(a) + "is hidden by the shapes above it or by decorations");
            continue;
        }
        if (a.parts > 1)
            pic.errors.push_back(where(a) + "falls apart into " + std::to_string(a.parts) +
                                 " pieces (shapes above cut it; one lies around (" +
                                 Fmt("%.0f", a.strayPart.x) + ", " + Fmt("%.0f", a.strayPart.y) +
                                 ")); only one of them would carry the number");
        // The diameter of the largest circle that fits, on screen: a radius of 10 units, a fit of
        // 0.8 and a maxScale of 4 give 2 * 10 * 3.2 = 64 px. The number is checked only when this
        // is large enough, so a tiny area gets one message, not two.
        const float across = 2 * a.inscribedRadius * zoom;
        if (across < st.minTapPx)
            pic.errors.push_back(where(a) + "too small to tap: " + Fmt("%.0f", across) +
                                 " px across at full zoom on " + std::to_string(st.screenWidth) + "x" +
                                 std::to_string(st.screenHeight) + " (needs " + Fmt("%.0f", st.minTapPx) +
                                 ")");
        else if (a.numberSize < st.minNumberSize)
            pic.errors.push_back(where(a) + "its number " + std::to_string(a.colour + 1) +
                                 " does not fit: size " + Fmt("%.1f", a.numberSize) +
                                 " inside the outline (needs " + Fmt("%.1f", st.minNumberSize) + ")");
    }

    // j starts after i, so each pair is compared once and no colour with itself.
    for (int i = 0; i < colours; ++i)
        for (int j = i + 1; j < colours; ++j) {
            const double de = tv::ColorDifference::DeltaE2000(ToColor(pic.colours[static_cast<size_t>(i)]),
                                                             ToColor(pic.colours[static_cast<size_t>(j)]));
            if (de < st.minColorDistance)
                pic.errors.push_back(fn + ": colours " + std::to_string(i + 1) + " (" +
                                     RgbHex(pic.colours[static_cast<size_t>(i)]).substr(0, 7) + ") and " +
                                     std::to_string(j + 1) + " (" +
                                     RgbHex(pic.colours[static_cast<size_t>(j)]).substr(0, 7) +
                                     ") are too alike: CIEDE2000 " + Fmt("%.1f", de) + " (needs " +
                                     Fmt("%.0f", st.minColorDistance) + ")");
        }

    FindGaps(pic, fn);

    // The first picture of the list is the tutorial and has its own, smaller ranges.
    const bool tutorial = pic.source.index == 0;
    const int areas = static_cast<int>(pic.areas.size());
    const int minAreas = tutorial ? 6 : 30, maxAreas = tutorial ? 10 : 90;
    const int minColours = tutorial ? 3 : 8, maxColours = tutorial ? 4 : 16;
    // Both ends are allowed: 30 and 90 areas give no warning.
    if (areas < minAreas || areas > maxAreas)
        pic.warnings.push_back(fn + ": " + std::to_string(areas) + " areas; a " +
                               (tutorial ? "tutorial picture" : "picture") + " reads best with " +
                               std::to_string(minAreas) + "-" + std::to_string(maxAreas));
    if (colours < minColours || colours > maxColours)
        pic.warnings.push_back(fn + ": " + std::to_string(colours) + " colours; aim for " +
                               std::to_string(minColours) + "-" + std::to_string(maxColours));
    // A colour used once is a chore to find unless its one area is large.
    constexpr float kEasyToFind = 60;
    // widest holds inscribed radii, so the limit of 60 is a radius in view units, not screen
    // pixels. Colours with no area at all are left out here; AssignColours has already reported
    // them.
    if (!tutorial)
        for (int c = 0; c < colours; ++c)
            if (uses[static_cast<size_t>(c)] == 1 && widest[static_cast<size_t>(c)] < kEasyToFind)
                pic.warnings.push_back(fn + ": colour " + std::to_string(c + 1) +
                                       " is used by one small area only, a chore to find");
}

}  // namespace tvpic
