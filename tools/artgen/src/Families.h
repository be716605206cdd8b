#pragma once
// One function per family of pictures; each adds its section(s) to the catalogue.
namespace art {

class Catalogue;

void AddBubbles(Catalogue& c);
void AddObstacleBubbles(Catalogue& c);
void AddCovers(Catalogue& c);
void AddEffects(Catalogue& c);
void AddAiming(Catalogue& c);
void AddBoardScene(Catalogue& c);
void AddGirl(Catalogue& c);
void AddBuckets(Catalogue& c);
void AddFigures(Catalogue& c);
void AddHud(Catalogue& c);
void AddInterfaceKit(Catalogue& c);
void AddItemIcons(Catalogue& c);
void AddMap(Catalogue& c);
void AddFigureParts(Catalogue& c);

}  // namespace art
