// tovanel_picturebuild: the picture pipeline, from the SVG drawings of assets/pictures to
// everything the game and the picture server read.
//
//   build PICTURES OUT [--jobs N] [--keep-going]
//                                   build every picture of PICTURES into OUT (lint first;
//                                   nothing is written when the lint finds an error, unless
//                                   --keep-going: then written anyway, still failing)
//   lint PICTURES [--jobs N]        only the lint
//   sheet OUT FILE.png [--width W]  contact sheet of the built pictures: finished | numbered
//   compose OUT DEFINITION FILE.png put one built picture back together from its view,
//                                   atlas pages, outline and decorations
//   areafiles OUT DATA_DIR          write every view's area file, all areas unpainted
//   export FILE.png FOLDER          write a texture's raw RGBA bytes
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AreaFiles.h"
#include "BuildRun.h"
#include "ContactSheet.h"
#include "PngFile.h"
#include "RawExport.h"
#include "ViewComposer.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: tovanel_picturebuild build PICTURES OUT [--jobs N] [--keep-going]\n"
                 "       tovanel_picturebuild lint PICTURES [--jobs N]\n"
                 "       tovanel_picturebuild sheet OUT FILE.png [--width W]\n"
                 "       tovanel_picturebuild compose OUT DEFINITION.json FILE.png\n"
                 "       tovanel_picturebuild areafiles OUT DATA_DIR\n"
                 "       tovanel_picturebuild export FILE.png FOLDER\n");
    return 2;
}

int Build(const std::vector<std::string>& args, bool write) {
    tvpic::BuildRun::Options o;
    std::vector<std::string> pos;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--jobs" && i + 1 < args.size())
            o.jobs = std::atoi(args[++i].c_str());
        else if (args[i] == "--keep-going" && write)
            o.keepGoing = true;
        else
            pos.push_back(args[i]);
    }
    if (pos.size() != (write ? 2u : 1u)) return Usage();
    o.pictures = pos[0];
    if (write) o.out = pos[1];
    const auto t0 = std::chrono::steady_clock::now();
    tvpic::BuildRun::Report r;
    const bool ok = tvpic::BuildRun::Run(o, r);
    for (const std::string& w : r.warnings) std::fprintf(stderr, "picturebuild: warning: %s\n", w.c_str());
    for (const std::string& e : r.errors) std::fprintf(stderr, "picturebuild: error: %s\n", e.c_str());
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!ok) {
        std::fprintf(stderr, "picturebuild: %zu error(s); %s\n", r.errors.size(),
                     !write        ? "the pictures must not ship like this"
                     : o.keepGoing ? "written anyway; they must not ship like this"
                                   : "nothing was written");
        return 1;
    }
    std::printf("picturebuild: %d pictures, %d areas %s in %.2f s\n", r.pictures, r.areas,
                write ? "built" : "checked", secs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string cmd = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    std::string err;
    if (cmd == "build") return Build(args, true);
    if (cmd == "lint") return Build(args, false);
    if (cmd == "sheet") {
        int width = 480;
        if (args.size() == 4 && args[2] == "--width") width = std::atoi(args[3].c_str());
        if ((args.size() != 2 && args.size() != 4) || width < 64) return Usage();
        if (!tvpic::ContactSheet::Write(args[0], args[1], width, &err)) {
            std::fprintf(stderr, "picturebuild: %s\n", err.c_str());
            return 1;
        }
        return 0;
    }
    if (cmd == "compose") {
        if (args.size() != 3) return Usage();
        auto img = tvpic::ViewComposer::Compose(args[0], args[1], true, &err);
        if (!img || !tvpic::PngFile::Write(args[2], *img, true)) {
            std::fprintf(stderr, "picturebuild: %s\n", img ? "cannot write the image" : err.c_str());
            return 1;
        }
        return 0;
    }
    if (cmd == "areafiles") {
        if (args.size() != 2) return Usage();
        int n = 0;
        if (!tvpic::AreaFiles::WriteUnpainted(args[0], args[1], &err, &n)) {
            std::fprintf(stderr, "picturebuild: %s\n", err.c_str());
            return 1;
        }
        std::printf("picturebuild: %d area files written, every area unpainted\n", n);
        return 0;
    }
    if (cmd == "export") {
        if (args.size() != 2) return Usage();
        std::string format;
        const size_t bytes = tvpic::RawExport::Export(args[0], args[1], &format, &err);
        if (!bytes) {
            std::fprintf(stderr, "picturebuild: %s\n", err.c_str());
            return 1;
        }
        std::printf("picturebuild: exported %zu bytes, %s\n", bytes, format.c_str());
        return 0;
    }
    return Usage();
}
