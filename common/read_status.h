// The status of a read that goes on past what it could not take.
#pragma once

namespace halv {

// The worst status a read has met: a value it could not convert (2), a
// failed range check or a missing number (1) never lets it end with
// success, even where the read goes on past it. Every reader that goes on
// after a bad value notes each status it meets in one and ends with the
// worst.
class WorstStatus {
 public:
  void note(int status) {
    if (status > worst_) worst_ = status;
  }
  int worst() const { return worst_; }

 private:
  int worst_ = 0;
};

}  // namespace halv
