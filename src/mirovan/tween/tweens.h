// The public face of the tween engine for code that makes tweens: the concrete tweens, their records
// and the chainer (see core/).
#pragma once

#include "mirovan/tween/core/tween_chainer.h"
#include "mirovan/tween/core/tweens.h"
