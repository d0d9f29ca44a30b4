/*
 * Watches a menu window through a heap-allocated listener and, when the window is deleted,
 * repaints the parts of other windows it covered.
 */
#include "MenuWindowRepainter.h"

namespace KEP
{
void MenuWindowRepainter::follow (juce::Component& menuWindow)
{
    // No pointer is kept here: the object lives until componentBeingDeleted frees it.
    new MenuWindowRepainter (menuWindow);
}

MenuWindowRepainter::MenuWindowRepainter (juce::Component& menuWindow)
{
    menuWindow.addComponentListener (this);
}

void MenuWindowRepainter::componentBeingDeleted (juce::Component& menuWindow)
{
    menuWindow.removeComponentListener (this);

    // A menu inside a parent component is repainted over by that parent as it goes.
    if (menuWindow.isOnDesktop() && menuWindow.isVisible())
    {
        const auto covered = menuWindow.getScreenBounds();

        for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        {
            auto& window = juce::ComponentPeer::getPeer (i)->getComponent();

            // The menu's own peer can still be in the list at this point.
            if (&window != &menuWindow && window.isShowing())
                if (const auto area =
                        window.getLocalArea (nullptr, covered).getIntersection (window.getLocalBounds());
                    !area.isEmpty())
                    window.repaint (area);
        }
    }

    // Must stay last, as no member may be touched afterwards.
    delete this;
}
} // namespace KEP
