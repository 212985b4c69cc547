#pragma once

#include <QCheckBox>

#include "launcher/launcher_settings.h"

// A check box of the launcher's three states, whose clicks follow the launcher's rule: a greyed
// box turns checked at the first click and is a plain two-state box from then on.
class CheckBox final : public QCheckBox
{
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

    CheckState state() const;
    void setState(CheckState state);

protected:
    void nextCheckState() override;
};
