// Routines of the suite's interactive programs that the common library
// calls: the model picture, the 3-D view controls, mouse picks, the model
// category buttons and the graphic network editor. morphel has none of
// these; its routines leave the caller's values as they were (the statuses
// named below become 0) and the network editor's callbacks write one line
// naming themselves and their arguments on the terminal.
#pragma once

#include <string>
#include <string_view>

namespace halv {

void STATUSHOOK(int& status);
void REDRAWHOOK(int& status);
void VIEWAZIHOOK(int& change, int& dragging);
void VIEWELEVHOOK(int& change, int& dragging);
void VIEWPANHOOK(int& horizontal, int& vertical);
void VIEWZOOMHOOK(int& direction);
void VIEWBTN2HOOK();
void SOLTIMEHOOK(int& option);
void IDLEHOOK1();
void IDLEHOOK2();
void IDLEHOOK3();
void VIEWFILEHOOK(int& unit, int* database_flags, int& status);
void PICKHOOK(int& picked, std::string_view mode, int* items, int& status);
void DRAWHOOK(int& option);
void REGBUTHOOK(int& state, std::string_view tag, int& caller_state);
void VIEWMODEHOOK(std::string_view view_kind);
void CFGHOOK();
void BSMHOOK(int& zone, int& status);
void FUZZYHOOK();
void CONHOOK1(int& option, int& status);
void CONHOOK2(int& zone, int& status);
void CONHOOK3(int& zone);
void CONHOOK4();

// The graphic network editor's callbacks.
void NWKSLCTC(int& x, int& y, int& state1, int& selected, int& state3, int& state4, int& state5);
void GNWKQUERY(int& item, float& v1, float& v2, float& v3, float& v4, float& v5, float& v6);
void NETWSNAP(float& v1, float& v2, float& v3, float& v4);
void NETWMIC(int& i1, int& i2);
void GCONAD(int& i1, int& i2, int& i3, int& i4, int& i5);
void GRIDUPDT(int& i1, int& i2, int& i3, int& i4, int& i5, float& r1, float& r2);
void NWKUPDTPOS(int& i1, int& i2, int& i3, int& i4, int& i5);
void NETWMCO(int& i1, int& i2);
void NETHOOK(int& choice);
void NETIDLEHOOK();

}  // namespace halv
