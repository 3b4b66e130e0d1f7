/*
 * Closes the notice by deactivating the whole object that carries it.
 */
#include "ads/NoticePanel.h"

void NoticePanel::handleOkButton() {
  gameObject()->setActive(false);
}
