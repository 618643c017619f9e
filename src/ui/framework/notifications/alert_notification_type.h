/*
 * Names the kinds of alert; their order is also an index into the alert panel's icons.
 */
#pragma once

namespace tavrik {

enum class AlertNotificationTypeEnum { Info, Success, Warning, Error };

}  // namespace tavrik
