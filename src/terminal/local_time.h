#pragma once

#include "console/device.h"

// The wall clock in the local time zone.
LocalTime localTimeNow();
