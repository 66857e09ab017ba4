/*
 * Records each requested text first, so the list grows even when no toast exists.
 */
#include "colouring/view/ColorizerShareNotice.h"

#include "colouring/view/ColorizerNotice.h"

namespace tv {

void ColorizerShareNotice::CreateNotif(const std::string& text) {
    shown.push_back(text);
    if (ColorizerNotice* n = notice.get()) n->ShowNotice(text);
}

}  // namespace tv
