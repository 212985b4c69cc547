#include "qt/check_box.h"

CheckState CheckBox::state() const
{
    switch (checkState())
    {
        case Qt::Checked:
            return CheckState::Checked;
        case Qt::PartiallyChecked:
            return CheckState::Greyed;
        case Qt::Unchecked:
            break;
    }
    return CheckState::Clear;
}

void CheckBox::setState(CheckState state)
{
    // Only a greyed box offers the third state, so that no click ever leads back to it.
    setTristate(state == CheckState::Greyed);
    switch (state)
    {
        case CheckState::Checked:
            setCheckState(Qt::Checked);
            break;
        case CheckState::Greyed:
            setCheckState(Qt::PartiallyChecked);
            break;
        case CheckState::Clear:
            setCheckState(Qt::Unchecked);
            break;
    }
}

void CheckBox::nextCheckState()
{
    setState(StateAfterClick(state()));
}
