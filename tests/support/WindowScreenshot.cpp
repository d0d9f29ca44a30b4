#include "support/WindowScreenshot.h"

#if defined(__linux__)

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

namespace
{
// One 8-bit channel of a pixel value, where the visual's mask says it lies.
juce::uint8 channel (unsigned long value, unsigned long mask)
{
    if (mask == 0)
        return 0;

    while ((mask & 1) == 0)
    {
        mask >>= 1;
        value >>= 1;
    }

    return static_cast<juce::uint8> (value & mask);
}
} // namespace

juce::Image screenshotOf (juce::Component& component)
{
    auto* peer = component.getPeer();

    if (peer == nullptr)
        return {};

    // The display library stays mapped until the process ends, as the window-protocol helper
    // keeps it: the leak checker would otherwise take its process-long tables for leaks.
    static void* const library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);

    if (library == nullptr)
        return {};

    const auto openDisplay = reinterpret_cast<decltype (&XOpenDisplay)> (dlsym (library, "XOpenDisplay"));
    const auto closeDisplay = reinterpret_cast<decltype (&XCloseDisplay)> (dlsym (library, "XCloseDisplay"));
    const auto sync = reinterpret_cast<decltype (&XSync)> (dlsym (library, "XSync"));
    const auto getImage = reinterpret_cast<decltype (&XGetImage)> (dlsym (library, "XGetImage"));

    if (openDisplay == nullptr || closeDisplay == nullptr || sync == nullptr || getImage == nullptr)
        return {};

    auto* display = openDisplay (nullptr);

    if (display == nullptr)
        return {};

    juce::Image result;
    const auto handle = reinterpret_cast<::Window> (peer->getNativeHandle());
    const auto origin = peer->getComponent().getLocalPoint (&component, juce::Point<int>());
    const int width = component.getWidth();
    const int height = component.getHeight();

    // The framework's own connection sends its drawing before it waits for events; this one's
    // request is served after whatever the server has received by now.
    sync (display, 0);

    if (auto* shot = getImage (display, handle, origin.x, origin.y, static_cast<unsigned int> (width),
                               static_cast<unsigned int> (height), AllPlanes, ZPixmap))
    {
        result = juce::Image (juce::Image::RGB, width, height, false, juce::SoftwareImageType());
        const juce::Image::BitmapData pixels (result, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto value = shot->f.get_pixel (shot, x, y);
                pixels.setPixelColour (x, y,
                                       juce::Colour (channel (value, shot->red_mask),
                                                     channel (value, shot->green_mask),
                                                     channel (value, shot->blue_mask)));
            }

        shot->f.destroy_image (shot);
    }

    closeDisplay (display);
    return result;
}

#else

juce::Image screenshotOf (juce::Component&)
{
    return {};
}

#endif
