/*
 * Registers as key listener on one window at a time and passes its keys to the handler, whose
 * result tells the framework whether the key was used.
 */
#include "WindowKeyForwarder.h"

KEP::WindowKeyForwarder::WindowKeyForwarder (std::function<bool (const juce::KeyPress&)> handler)
    : handleKey (std::move (handler))
{
}

KEP::WindowKeyForwarder::~WindowKeyForwarder()
{
    stop();
}

void KEP::WindowKeyForwarder::follow (juce::Component& component)
{
    auto* topLevel = component.getTopLevelComponent();

    if (topLevel == &component)
        topLevel = nullptr;

    if (topLevel == window.getComponent())
        return;

    // Must come before the assignment: it unregisters from the old window, which it finds through
    // the same pointer.
    stop();
    window = topLevel;

    if (topLevel != nullptr)
        topLevel->addKeyListener (this);
}

void KEP::WindowKeyForwarder::stop()
{
    // Null once the window has been deleted, which leaves nothing to unregister from.
    if (auto* current = window.getComponent())
        current->removeKeyListener (this);

    window = nullptr;
}

bool KEP::WindowKeyForwarder::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    return handleKey != nullptr && handleKey (key);
}
