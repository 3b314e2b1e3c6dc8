// The public face of the tween chainer: named tween sets and the players that run them (see
// core/tween_chainer.h).
#pragma once

#include "mirovan/tween/core/itween.h"
#include "mirovan/tween/core/tween_chainer.h"
