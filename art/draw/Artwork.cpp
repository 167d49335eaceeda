/*
 * Draws the cards, digits, ordinals, window icon and about picture afresh on each call and pairs
 * each with its path below art/; the small icon sizes are left out of the list.
 */
#include "Artwork.h"

namespace tipsu::art {

std::vector<ArtFile> AllPictures()
{
    std::vector<ArtFile> files;
    for (int i = 0; i < CardPictures; ++i)
        files.push_back({QStringLiteral("cards/%1.png").arg(i), DrawCard(i)});
    for (int d = 0; d < 10; ++d)
        files.push_back({QStringLiteral("digits/%1.png").arg(d), DrawDigit(d)});
    for (int i = 0; i < OrdinalPictures; ++i)
        files.push_back({QStringLiteral("ordinals/%1.png").arg(i), DrawOrdinal(i)});
    files.push_back({QStringLiteral("icon.png"), DrawIcon()});
    files.push_back({QStringLiteral("about.png"), DrawAboutPicture()});
    return files;
}

}  // namespace tipsu::art
