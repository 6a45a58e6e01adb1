#pragma once
// The profile as a preference document of its entries writes it: the reference that the save's
// direct formatting is held to, byte for byte, by the tests and the fuzz targets.

#include <string>

#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "game/texts.h"
#include "profile/pref_document.h"

inline std::string ProfileThroughDocument() {
    std::string ruler;
    if (Language == "Ger") ruler.assign(36, '=');
    if (Language == "Eng") ruler.assign(31, '=');
    PrefDocument doc;
    if (!ruler.empty()) doc.WriteComment(ruler);
    doc.WriteComment(ProfileComment);
    if (!ruler.empty()) doc.WriteComment(ruler);
    doc.SelectGroup("ElementsFound");
    doc.WriteInteger("ElementsFound", FoundCount);
    for (const ElementKind* kind : DerivedKindsBySlot()) {
        if (FoundFlag(*kind) == 1) doc.WriteInteger(kind->FoundKey(), FoundFlag(*kind));
    }
    std::int32_t p = 0;
    for (const BoardElement& e : BoardList.items) {
        p += 1;
        doc.SelectGroup("Element " + std::to_string(p));
        doc.WriteInteger("ElementID", e.Id);
        doc.WriteString("ElementType", e.Type);
        doc.WriteInteger("ElementSprite2D", e.Sprite2D);
        doc.WriteInteger("ElementSprite3D", e.Sprite3D);
        doc.WriteInteger("ElementX", e.X);
        doc.WriteInteger("ElementY", e.Y);
    }
    return doc.Serialize();
}
