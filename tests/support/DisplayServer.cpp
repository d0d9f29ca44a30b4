/*
 * Talks to the X server beside the framework, to read back a window's pixels and to make pointer
 * and keyboard input. The X libraries are loaded at run time and their functions looked up by
 * name, so where they are absent the calls return a null image or false. An operation opens a
 * short-lived Connection, checks it and the functions it needs, sends its requests, and leaves the
 * synchronising and closing to the destructor. The input calls share one InputExtension, loaded on
 * first use. Outside Linux the same functions only report failure.
 */
#include "support/DisplayServer.h"

#if defined(__linux__)

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <dlfcn.h>

namespace
{
// The libraries stay mapped until the process ends, as the window-protocol helper keeps the
// display library: the leak checker would otherwise take their process-long tables for leaks.
void* library (const char* name)
{
    return dlopen (name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

template <typename Function> Function* symbol (void* from, const char* name)
{
    // glibc takes a null handle for the default search scope, so without this test a library that
    // failed to load could still yield a function found elsewhere in the process.
    return from != nullptr ? reinterpret_cast<Function*> (dlsym (from, name)) : nullptr;
}

// A connection of its own for one use, synchronised on opening and closing: what the framework
// has sent before is served before this connection's requests, and these are done on return.
class Connection
{
public:
    Connection()
    {
        if (open != nullptr && close != nullptr && sync != nullptr)
            display = open (nullptr);

        if (display != nullptr)
            sync (display, False);
    }

    ~Connection()
    {
        if (display != nullptr)
        {
            sync (display, False);
            close (display);
        }
    }

    Connection (const Connection&) = delete;
    Connection& operator= (const Connection&) = delete;

    // Members are initialised in the order declared, so the handle must stay above the pointers
    // looked up in it; all are ready when the constructor body runs.
    void* const x11 = library ("libX11.so.6");
    decltype (XOpenDisplay)* const open = symbol<decltype (XOpenDisplay)> (x11, "XOpenDisplay");
    decltype (XCloseDisplay)* const close = symbol<decltype (XCloseDisplay)> (x11, "XCloseDisplay");
    decltype (XSync)* const sync = symbol<decltype (XSync)> (x11, "XSync");
    Display* display = nullptr;
};

// One 8-bit channel of a pixel value, where the visual's mask says it lies.
juce::uint8 channel (unsigned long value, unsigned long mask)
{
    // An empty mask has no low bit to find, so the loop below would never end.
    if (mask == 0)
        return 0;

    // Brings the channel down to bit 0: with mask 0xff00 and value 0x123456, eight steps leave
    // 0xff and 0x1234, and the final AND gives 0x34.
    while ((mask & 1) == 0)
    {
        mask >>= 1;
        value >>= 1;
    }

    return static_cast<juce::uint8> (value & mask);
}
} // namespace

juce::Image DisplayServer::screenshotOf (juce::Component& component)
{
    auto* peer = component.getPeer();
    Connection connection;
    const auto getImage = symbol<decltype (XGetImage)> (connection.x11, "XGetImage");

    if (peer == nullptr || connection.display == nullptr || getImage == nullptr)
        return {};

    // The server counts from the window's top-left corner, so the component's corner is converted
    // to the coordinates of the component that owns the window.
    const auto origin = peer->getComponent().getLocalPoint (&component, juce::Point<int>());
    const int width = component.getWidth();
    const int height = component.getHeight();
    auto* shot = getImage (connection.display, reinterpret_cast<::Window> (peer->getNativeHandle()), origin.x,
                           origin.y, static_cast<unsigned int> (width), static_cast<unsigned int> (height),
                           AllPlanes, ZPixmap);

    if (shot == nullptr)
        return {};

    juce::Image result (juce::Image::RGB, width, height, false, juce::SoftwareImageType());
    {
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
    }

    // Frees the pixel data along with the structure. The image carries its own function pointers
    // for this and for reading pixels, so neither needs a symbol lookup.
    shot->f.destroy_image (shot);
    return result;
}

namespace
{
// The server's input extension, which makes events as a user's devices do.
struct InputExtension
{
    // The member hides the function of the same name, hence the leading ::. It must stay above the
    // pointers looked up in it.
    void* const library = ::library ("libXtst.so.6");
    decltype (XTestFakeMotionEvent)* const motion =
        symbol<decltype (XTestFakeMotionEvent)> (library, "XTestFakeMotionEvent");
    decltype (XTestFakeButtonEvent)* const button =
        symbol<decltype (XTestFakeButtonEvent)> (library, "XTestFakeButtonEvent");
    decltype (XTestFakeKeyEvent)* const key =
        symbol<decltype (XTestFakeKeyEvent)> (library, "XTestFakeKeyEvent");
};

const InputExtension& inputExtension()
{
    static const InputExtension extension;
    return extension;
}
} // namespace

bool DisplayServer::moveTo (juce::Point<int> screenPosition)
{
    const auto& input = inputExtension();
    Connection connection;

    if (connection.display == nullptr || input.motion == nullptr)
        return false;

    // -1 means the screen the pointer is on. The last argument is a delay in milliseconds, and
    // CurrentTime is 0, so nothing is waited for.
    input.motion (connection.display, -1, screenPosition.x, screenPosition.y, CurrentTime);
    return true;
}

namespace
{
bool sendButton (int button, bool isDown)
{
    const auto& input = inputExtension();
    Connection connection;

    if (connection.display == nullptr || input.button == nullptr)
        return false;

    input.button (connection.display, static_cast<unsigned int> (button), isDown ? True : False, CurrentTime);
    return true;
}
} // namespace

bool DisplayServer::press (int button)
{
    return sendButton (button, true);
}

bool DisplayServer::release (int button)
{
    return sendButton (button, false);
}

bool DisplayServer::typeKey (const char* name)
{
    const auto& input = inputExtension();
    Connection connection;
    const auto toKeySym = symbol<decltype (XStringToKeysym)> (connection.x11, "XStringToKeysym");
    const auto toKeyCode = symbol<decltype (XKeysymToKeycode)> (connection.x11, "XKeysymToKeycode");

    if (connection.display == nullptr || input.key == nullptr || toKeySym == nullptr || toKeyCode == nullptr)
        return false;

    const auto code = toKeyCode (connection.display, toKeySym (name));

    // Zero covers both an unknown name, which becomes NoSymbol, and a symbol that no key of the
    // current layout carries.
    if (code == 0)
        return false;

    input.key (connection.display, code, True, CurrentTime);
    input.key (connection.display, code, False, CurrentTime);
    return true;
}

#else

juce::Image DisplayServer::screenshotOf (juce::Component&)
{
    return {};
}

bool DisplayServer::moveTo (juce::Point<int>)
{
    return false;
}

bool DisplayServer::press (int)
{
    return false;
}

bool DisplayServer::release (int)
{
    return false;
}

bool DisplayServer::typeKey (const char*)
{
    return false;
}

#endif
