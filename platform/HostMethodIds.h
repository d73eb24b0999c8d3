// Names and signatures of the host activity's static methods, shared by the bridge and the hosts.
#pragma once

namespace tk::platform {

struct HostMethodId {
    const char* name;
    const char* signature;
};

namespace host {
inline constexpr HostMethodId kShowLocalNotification{"showLocalNotification", "(Ljava/lang/String;II)V"};
inline constexpr HostMethodId kCancelLocalNotification{"cancelLocalNotification", "(I)V"};
inline constexpr HostMethodId kSendScreen{"sendScreen", "(Ljava/lang/String;)V"};
inline constexpr HostMethodId kGetVersionName{"getVersionName", "()Ljava/lang/String;"};
inline constexpr HostMethodId kIsNetworkConnected{"isNetworkConnected", "()Z"};
inline constexpr HostMethodId kShowAlertView{"showAlertView", "(Ljava/lang/String;)V"};
inline constexpr HostMethodId kOpenShareDialog{"openShareDialog", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr HostMethodId kShowProgress{"showProgress", "()V"};
inline constexpr HostMethodId kDismissProgress{"dismissProgress", "()V"};
inline constexpr HostMethodId kApplicationFinish{"applicationFinish", "()V"};
inline constexpr HostMethodId kIsReadyVideo{"isReadyVideo", "()Z"};
inline constexpr HostMethodId kLoadRewardedVideoAd{"loadRewardedVideoAd", "()V"};
inline constexpr HostMethodId kShowVideo{"showVideo", "()V"};
inline constexpr HostMethodId kIsInstalled{"isInstalled", "(Ljava/lang/String;)Z"};
// The desktop window: fullscreen on or off, and its size in pixels (width, height).
inline constexpr HostMethodId kSetFullscreen{"setFullscreen", "(Z)V"};
inline constexpr HostMethodId kIsFullscreen{"isFullscreen", "()Z"};
inline constexpr HostMethodId kSetWindowSize{"setWindowSize", "(II)V"};
}  // namespace host

}  // namespace tk::platform
