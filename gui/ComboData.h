#pragma once
// Choosing a combo box's entry by the code it carries as its data.
#include "gui/UiText.h"

#include <QComboBox>

#include <string>

namespace ComboData {

// A code that is not listed shows an empty choice (and is kept as it is).
inline void Select(QComboBox* combo, const std::string& code, Qt::MatchFlags flags = Qt::MatchExactly)
{
    combo->setCurrentIndex(combo->findData(UiText::Q(code), Qt::UserRole, flags));
}

}  // namespace ComboData
