#pragma once

#include "protocol/Item.h"

namespace dalvo {

// The same item reader under the second name that message readers use.
class ItemStr final : public Item
{
public:
    using Item::Item;
};

} // namespace dalvo
