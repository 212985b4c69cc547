#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform
{

// Tells the desktop that the user asked for a program to start, so that a desktop that keeps
// new windows from taking the focus lets its window come to the front: the user's click handed
// on, as a startup ID on X11 and an activation token on Wayland. Windows needs none: a process
// the foreground window starts may take the foreground.
class LaunchNotice
{
public:
    virtual ~LaunchNotice() = default;

    // A program is about to be started for the user's latest input: what names it (the program
    // as the command line names it, or what the desktop is asked to open). Returns the entries
    // ("NAME=value") to put into its environment; none where the desktop takes no such notice.
    // Nothing it asks can keep the start waiting long.
    virtual std::vector<std::string> begin(std::u16string_view what) = 0;
    // What was begun last could not be started: the desktop stops waiting for it.
    virtual void fail() = 0;
};

}  // namespace platform
