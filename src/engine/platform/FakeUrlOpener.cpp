/*
 * Files each address under opened or refused by IUrlOpener::IsOpenable, launching nothing.
 */
#include "engine/platform/FakeUrlOpener.h"

namespace tv {

bool FakeUrlOpener::OpenURL(std::string_view url) {
    const bool ok = IsOpenable(url);
    (ok ? opened : refused).emplace_back(url);
    return ok;
}

}  // namespace tv
