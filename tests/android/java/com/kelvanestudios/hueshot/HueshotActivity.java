package com.kelvanestudios.hueshot;

/** The main activity's host methods and callbacks, with the signatures the game uses. */
public final class HueshotActivity {
    private HueshotActivity() {}

    public static boolean failLang = false;  // makes getLang throw: the game must fall back
    public static boolean signedIn = false;
    public static boolean online = true;

    public static boolean isGoogle() { HostLog.add("isGoogle()"); return false; }
    public static void requestBackup() { HostLog.add("requestBackup()"); }
    public static String getLang() {
        HostLog.add("getLang()");
        if (failLang) throw new IllegalStateException("no language");
        return "en";
    }
    public static String getLocalisedString(String key) {
        HostLog.add("getLocalisedString(" + key + ")");
        return key.equals("NULL_TEXT") ? null : "text:" + key;
    }
    public static void showQuitAlert() { HostLog.add("showQuitAlert()"); }
    public static void showInitialRatePopup() { HostLog.add("showInitialRatePopup()"); }
    public static void shareIntent(String dir) { HostLog.add("shareIntent(" + dir + ")"); }
    public static void setScreenName(String name) { HostLog.add("setScreenName(" + name + ")"); }
    public static void sendEvent(String category, String action, String label, int value) {
        HostLog.add("sendEvent(" + category + "," + action + "," + label + "," + value + ")");
    }
    public static void sendFirebaseUserProperty(String name, String value) {
        HostLog.add("sendFirebaseUserProperty(" + name + "," + value + ")");
    }
    public static void logFIRtutorialBegin() { HostLog.add("logFIRtutorialBegin()"); }
    public static void logFIRtutorialEnd() { HostLog.add("logFIRtutorialEnd()"); }
    public static void logFIRvirtualCurrencySpend(String item, int amount) {
        HostLog.add("logFIRvirtualCurrencySpend(" + item + "," + amount + ")");
    }

    // Games service.
    public static boolean getSignedIn() { HostLog.add("getSignedIn()"); return signedIn; }
    public static boolean isNetworkOnline() { HostLog.add("isNetworkOnline()"); return online; }
    public static void beginManualSignIn() { HostLog.add("beginManualSignIn()"); }
    public static void showOfflineToast() { HostLog.add("showOfflineToast()"); }
    public static void showLeaderboards() { HostLog.add("showLeaderboards()"); }
    public static void showAchievements() { HostLog.add("showAchievements()"); }
    public static void reportScore(String id, int score) {
        HostLog.add("reportScore(" + id + "," + score + ")");
    }
    public static void updateAchievement(String id, int percent) {
        HostLog.add("updateAchievement(" + id + "," + percent + ")");
    }
    public static void loadPlayerRank(String id, boolean social) {
        HostLog.add("loadPlayerRank(" + id + "," + social + ")");
    }
    public static int getLoadedRank() { HostLog.add("getLoadedRank()"); return 42; }

    // Callbacks into the game.
    public static native void JNIQuit();
    public static native int checkNotifs();
    public static native void initFirebase();
    public static native void checkIfLives();
    public static native void checkNotifsDelayed();
}
