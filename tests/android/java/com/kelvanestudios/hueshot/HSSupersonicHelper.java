package com.kelvanestudios.hueshot;

/** The rewarded-video class: its host methods and its callbacks. */
public final class HSSupersonicHelper {
    private HSSupersonicHelper() {}

    public static boolean videosReady = true;

    public static void showRVGift() { HostLog.add("showRVGift()"); }
    public static void showRVExtraLife() { HostLog.add("showRVExtraLife()"); }
    public static void showRVCoins() { HostLog.add("showRVCoins()"); }
    public static boolean RVavailableGift() { HostLog.add("RVavailableGift()"); return videosReady; }
    public static boolean RVavailableExtraLife() {
        HostLog.add("RVavailableExtraLife()");
        return videosReady;
    }
    public static boolean RVavailableCoins() { HostLog.add("RVavailableCoins()"); return videosReady; }

    public static native void addHourglass();
    public static native void removeHourglass();
    public static native void videoFailed();
    public static native void rewardRVExtraLifeAndRemoveHourglass();
    public static native void rewardRVGiftAndRemoveHourglass();
    public static native void rewardRVCoinsAndRemoveHourglass(int amount);
}
