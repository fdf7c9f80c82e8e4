// Version queries of morphel.
#pragma once

namespace halv {

// 1 when the reporting extensions were requested on the suite's command line.
struct QuorvActiveFlagType {
  int flag = 0;
};
extern QuorvActiveFlagType QuorvActiveFlag;

int QUORVACT();

}  // namespace halv
