/*
 * Runs a whole build in stages: load the settings and sources, build and lint the pictures in
 * parallel, gather the messages, then clear the output folders and write in parallel. Both
 * parallel stages go through Parallel, whose threads share a counter and otherwise write to slots
 * of their own, so the results need no lock. Nothing on disk is touched until the lint outcome is
 * known.
 */
#include "BuildRun.h"

#include <sched.h>

#include <atomic>
#include <thread>

#include "BuildSettings.h"
#include "BuiltPicture.h"
#include "PictureBuilder.h"
#include "PictureLint.h"
#include "PictureSource.h"
#include "PictureWriter.h"
#include "engine/io/Files.h"

namespace tvpic {

namespace {

constexpr const char* kNumberFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Runs job(i) for i in [0, n) on `threads` threads; each thread gets its own number font.
template <class Job>
bool Parallel(size_t n, int threads, std::vector<std::string>& errors, Job job) {
    // Threads draw the next index from this counter, so no job runs twice and a slow job does not
    // hold up the others.
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    std::vector<std::string> fontErrors(static_cast<size_t>(threads));
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            std::unique_ptr<NumberFont> font =
                NumberFont::Open(kNumberFont, &fontErrors[static_cast<size_t>(t)]);
            // A thread without a font leaves and the others take over its jobs, yet the call as a
            // whole still returns false.
            if (!font) return;
            for (size_t i; (i = next.fetch_add(1)) < n;) job(i, *font);
        });
    // The font errors and the job results may be read only after these joins.
    for (auto& th : pool) th.join();
    for (auto& e : fontErrors)
        if (!e.empty()) {
            errors.push_back(e);
            return false;
        }
    return true;
}

}  // namespace

int BuildRun::AvailableProcessors() {
    cpu_set_t set;
    // The affinity mask can be smaller than the machine, for example under taskset; the fallback
    // may report 0, hence its minimum of 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

bool BuildRun::Run(const Options& o, Report& report) {
    std::string err;
    std::optional<BuildSettings> settings = BuildSettings::Load(o.pictures / "build.json", &err);
    if (!settings) {
        report.errors.push_back(err);
        return false;
    }
    std::vector<PictureSource> sources;
    if (!PictureSource::LoadList(o.pictures, *settings, sources, report.errors)) return false;
    report.pictures = static_cast<int>(sources.size());

    // No more threads than pictures, but at least one: 8 jobs for 3 pictures gives 3 threads, and
    // an empty list gives 1.
    const int threads = std::max(
        1, std::min<int>(o.jobs > 0 ? o.jobs : AvailableProcessors(), static_cast<int>(sources.size())));
    // Largest drawings first, so the last thread to finish is not the one with the biggest.
    std::vector<size_t> order(sources.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        std::error_code ea, eb;
        // When the size cannot be read, file_size returns the largest value of its type, so that
        // drawing sorts to the front instead of throwing.
        return std::filesystem::file_size(sources[a].drawingFile, ea) >
               std::filesystem::file_size(sources[b].drawingFile, eb);
    });
    // Sized up front and indexed by source position, not by job number: threads never resize it,
    // and the messages below come out in source order whatever the timing.
    std::vector<BuiltPicture> built(sources.size());
    if (!Parallel(sources.size(), threads, report.errors, [&](size_t k, const NumberFont& font) {
            const size_t i = order[k];
            built[i].ok = PictureBuilder::Build(sources[i], *settings, font, built[i]);
            if (built[i].ok) PictureLint::Run(built[i], *settings);
        }))
        return false;
    for (const BuiltPicture& b : built) {
        report.errors.insert(report.errors.end(), b.errors.begin(), b.errors.end());
        report.warnings.insert(report.warnings.end(), b.warnings.begin(), b.warnings.end());
        report.areas += static_cast<int>(b.areas.size());
    }
    const bool linted = report.errors.empty();
    // A run without an output folder ends here with the lint result; errors also stop it before
    // anything is deleted, unless keepGoing is set.
    if (o.out.empty() || (!linted && !o.keepGoing)) return linted;

    // The builder owns these folders entirely: nothing stale survives a rename.
    for (const char* sub : {"images_colorizer", "ColPicUI", "pictures", "picture_server", "shareData"})
        tv::Files::DeleteFolder(o.out / sub);
    // One list per picture, so the writing threads never append to the same vector.
    std::vector<std::vector<std::string>> writeErrors(built.size());
    if (!Parallel(built.size(), threads, report.errors, [&](size_t k, const NumberFont& font) {
            const size_t i = order[k];
            if (built[i].ok) PictureWriter::Write(built[i], *settings, font, o.out, writeErrors[i]);
        }))
        return false;
    for (auto& e : writeErrors) report.errors.insert(report.errors.end(), e.begin(), e.end());
    std::vector<std::string> files;
    for (const PictureSource& s : sources) files.push_back(s.definitionFile.filename().string());
    if (!PictureWriter::WriteList(files, o.out)) report.errors.push_back("cannot write the picture list");
    return report.errors.empty();  // with keepGoing, still a failure when the lint found errors
}

}  // namespace tvpic
