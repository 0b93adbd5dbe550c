package org.makeover.game;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in for the game's host activity on a desktop Java VM, used by the JNI tests. Its static host methods
 * record what the game asked for; a few are left out on purpose, so that a missing method can be seen to give
 * the default. The helpers call the game's native callbacks the way a real host does, the reward callbacks
 * from a thread of the host's own.
 */
public final class GameActivity {
    static {
        System.loadLibrary("makeover");
    }

    private static final List<String> calls = new ArrayList<>();

    /** Answers of the queries and of getCaptureImgPath, set by the tests. */
    public static boolean includeAd = false;
    public static String captureImgPath = null;

    private GameActivity() {}

    private static synchronized void record(String call) {
        calls.add(call);
    }

    /** Every call since the last takeCalls, one per line. */
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    // Host methods, one of each signature the game uses.

    public static void showBannerAD() {
        record("showBannerAD");
    }

    public static void showPopAD(String tag) {
        record("showPopAD " + tag);
    }

    public static void sendEmail(String text) {
        record("sendEmail " + text);
    }

    public static void showNativeAdWithRect(int x, int y, int width, int height, int kind) {
        record("showNativeAdWithRect " + x + " " + y + " " + width + " " + height + " " + kind);
    }

    public static void showOptAD(int x, int y, int width, int height) {
        record("showOptAD " + x + " " + y + " " + width + " " + height);
    }

    public static boolean isIncludeAd() {
        record("isIncludeAd");
        return includeAd;
    }

    public static String getCaptureImgPath() {
        record("getCaptureImgPath");
        return captureImgPath;
    }

    /** The same name as a host method with another signature: the signature is part of the look-up. */
    public static void hideBannerAD(int unused) {
        record("hideBannerAD " + unused);
    }

    /** A host method that fails inside the host. */
    public static boolean isShowJiLi() {
        throw new IllegalStateException("the ad service is not ready");
    }

    /** The host's exit flow: it ends at once and tells the game. */
    public static void exitAD() {
        record("exitAD");
        gameExitComplete();
    }

    // The game's native callbacks.

    public static native void finishgift(int amount);

    public static native void finishWatchView();

    public static native void watchVideoCompleteFree1();

    public static native void watchVideoCompleteFree2();

    public static native void watchVideoCompleteGift();

    public static native void watchVideoPropCompleteGift();

    public static native void rateReward();

    public static native void gameExitComplete();

    /** Calls one native callback, by name, on the calling thread. */
    public static void callBack(String callback) {
        switch (callback) {
        case "finishgift":
            finishgift(7);
            break;
        case "finishWatchView":
            finishWatchView();
            break;
        case "watchVideoCompleteFree1":
            watchVideoCompleteFree1();
            break;
        case "watchVideoCompleteFree2":
            watchVideoCompleteFree2();
            break;
        case "watchVideoCompleteGift":
            watchVideoCompleteGift();
            break;
        case "watchVideoPropCompleteGift":
            watchVideoPropCompleteGift();
            break;
        case "rateReward":
            rateReward();
            break;
        case "gameExitComplete":
            gameExitComplete();
            break;
        default:
            throw new IllegalArgumentException("no such callback: " + callback);
        }
    }

    /** Calls one native callback from a new Java thread and waits for that thread to end. */
    public static void callBackFromThread(String callback) throws InterruptedException {
        Thread thread = new Thread(() -> callBack(callback), "host-reward");
        thread.start();
        thread.join();
    }
}
