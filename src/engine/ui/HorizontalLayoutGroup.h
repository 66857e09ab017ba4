#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace tv {

/// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace tv
