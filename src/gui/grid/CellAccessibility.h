#pragma once

namespace corvane {

// Makes every cell of the grid known to assistive technology with its cell number and caption.
void installCellAccessibility();

} // namespace corvane
