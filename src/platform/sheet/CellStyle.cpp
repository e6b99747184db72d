/*
 * Merges font properties: Apply layers one patch over another, while Patched resolves a patch onto
 * a complete font, keeping every property the patch leaves unset.
 */
#include "platform/sheet/CellStyle.h"

namespace platform::sheet {

void FontPatch::Apply(const FontPatch& over) {
    // Presence decides, not value: an over with bold set to false still replaces bold set to true.
    if (over.name) name = over.name;
    if (over.size) size = over.size;
    if (over.bold) bold = over.bold;
    if (over.italic) italic = over.italic;
    if (over.underline) underline = over.underline;
    if (over.color) color = over.color;
}

Font Font::Patched(const FontPatch& patch) const {
    Font f = *this;
    if (patch.name) f.name = *patch.name;
    if (patch.size) f.size = *patch.size;
    if (patch.bold) f.bold = *patch.bold;
    if (patch.italic) f.italic = *patch.italic;
    if (patch.underline) f.underline = *patch.underline;
    if (patch.color) f.color = *patch.color;
    return f;
}

}  // namespace platform::sheet
