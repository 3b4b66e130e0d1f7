#pragma once
// A small notice the player closes with its OK button (the "no video available" notice).
#include "platform/Engine.h"

class NoticePanel : public platform::Behaviour<NoticePanel> {
 public:
  void handleOkButton();  // hides the notice
};
