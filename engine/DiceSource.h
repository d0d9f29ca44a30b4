#pragma once

namespace KEP
{
// Where the randomise buttons take their dice from. The processor owns the real one; tests hand
// the attachments a scripted one. Message thread only.
class DiceSource
{
public:
    virtual ~DiceSource();

    // A whole number from 0 to 32767, each equally likely: the base of a 0-to-1 value r / 32767.
    virtual int drawUnit() = 0;

    // A step mask from 0 to 65534, each equally likely: any step can come out on, never all
    // sixteen at once.
    virtual int drawMask() = 0;
};
} // namespace KEP
