/*
 * Supplies the names for the bitness chosen at compile time by ZELVO_BITS; any other value stops
 * the build. The table is static, so the returned reference stays valid.
 */
#include "vbrt/Bitness.h"

#ifndef ZELVO_BITS
#error "ZELVO_BITS must be 32 or 16"
#endif

namespace zelvo::vbrt {

const BitnessNames& Bitness() {
#if ZELVO_BITS == 32
    static constexpr BitnessNames names{32,          "Zlv32",           "Zelvo32",
                                        "Add-Ins32", "Zlv32.clsAppMgr", "Vchelp.hlp"};
#elif ZELVO_BITS == 16
    static constexpr BitnessNames names{16,          "Zlv16",           "Zelvo16",
                                        "Add-Ins16", "Zlv16.clsAppMgr", "VC.hlp"};
#else
#error "ZELVO_BITS must be 32 or 16"
#endif
    return names;
}

} // namespace zelvo::vbrt
