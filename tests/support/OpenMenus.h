#pragma once

#include "support/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The popup-menu windows showing on the desktop.
inline std::vector<juce::Component*> openMenuWindows()
{
    std::vector<juce::Component*> windows;
    auto& desktop = juce::Desktop::getInstance();

    for (auto i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() == "menu" && c->isVisible())
            windows.push_back (c);

    return windows;
}

// Closes every menu without a choice and lets the framework delete their windows.
inline void closeAllMenus()
{
    juce::PopupMenu::dismissAllActiveMenus();
    pumpUntil (
        []
        {
            auto& desktop = juce::Desktop::getInstance();

            for (auto i = 0; i < desktop.getNumComponents(); ++i)
                if (desktop.getComponent (i)->getName() == "menu")
                    return false;

            return true;
        });
}
