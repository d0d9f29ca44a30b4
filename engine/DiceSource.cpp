/*
 * Defines the virtual destructor, so dice can be deleted through the interface.
 */
#include "DiceSource.h"

KEP::DiceSource::~DiceSource() = default;
