#pragma once
// The 46 items of a boat-crew health declaration, in their order: the column
// of each yes/no answer and the caption the window and the printout show.
// Items 1 to 37 are the conditions, 38 to 45 the further questions, 46 the
// medicines taken.
#include <QString>
#include <vector>

namespace zenka::boatcrew {

struct DeclarationItem {
    QString column;
    QString caption;
};

const std::vector<DeclarationItem> &DeclarationItems();

// The vision requirements of a sheet, in the order of the window and the
// certificate: the row's caption and its right-eye and left-eye columns.
struct VisionRequirement {
    QString caption, right, left;
};
const std::vector<VisionRequirement> &VisionRequirements();

} // namespace zenka::boatcrew
