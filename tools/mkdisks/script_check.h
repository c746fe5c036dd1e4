// The setup script checked against the product before anything is written: every file the
// script names must be one the set will hold, and every product file should be one the
// installer installs.
#pragma once

#include <string>
#include <vector>

#include "tools/mkdisks/product_items.h"

namespace mkdisks {

// Adds to `problems` each name the script gives that the product does not hold, with the key
// that gives it ("BitmapName=LOGO.BMP: ..."); adds to `warnings` each product file that no
// option line and no entry of the fixed list names when the script installs by options.
void CheckScriptAgainstProduct(const Product& product, std::vector<std::string>& problems,
                               std::vector<std::string>& warnings);

}  // namespace mkdisks
