#pragma once

#include "hosted/rooms/wire/room_values.h"
