/*
 * Collects every dialog template of the program into one list, for checks that must visit them
 * all. Each entry is the address of the object that one DialogNNN accessor returns.
 */
#include "res/Dialogs.h"

#include "res/Dialog100.h"
#include "res/Dialog103.h"
#include "res/Dialog104.h"
#include "res/Dialog105.h"
#include "res/Dialog128.h"
#include "res/Dialog130.h"
#include "res/Dialog131.h"
#include "res/Dialog132.h"
#include "res/Dialog133.h"
#include "res/Dialog134.h"
#include "res/Dialog135.h"
#include "res/Dialog139.h"
#include "res/Dialog140.h"
#include "res/Dialog141.h"
#include "res/Dialog142.h"
#include "res/Dialog150.h"
#include "res/Dialog151.h"
#include "res/Dialog170.h"
#include "res/Dialog174.h"
#include "res/Dialog175.h"
#include "res/Dialog176.h"
#include "res/Dialog177.h"
#include "res/Dialog182.h"
#include "res/Dialog197.h"
#include "res/Dialog198.h"
#include "res/Dialog199.h"
#include "res/Dialog200.h"

namespace res {

// A fresh vector is built on each call, in ascending template number. The accessors return lvalue
// references, so the vector holds pointers only and owns none of the templates. A template left
// out of this list is skipped by every check that walks it.
std::vector<const platform::ui::DialogTemplate*> AllDialogs() {
    return {
        &Dialog100(),
        &Dialog103(),
        &Dialog104(),
        &Dialog105(),
        &Dialog128(),
        &Dialog130(),
        &Dialog131(),
        &Dialog132(),
        &Dialog133(),
        &Dialog134(),
        &Dialog135(),
        &Dialog139(),
        &Dialog140(),
        &Dialog141(),
        &Dialog142(),
        &Dialog150(),
        &Dialog151(),
        &Dialog170(),
        &Dialog174(),
        &Dialog175(),
        &Dialog176(),
        &Dialog177(),
        &Dialog182(),
        &Dialog197(),
        &Dialog198(),
        &Dialog199(),
        &Dialog200(),
    };
}

}  // namespace res
