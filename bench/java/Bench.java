import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.util.Hashtable;
import java.util.Vector;

// The JVM side of the runtime benchmarks: the same workloads as bench/runtime/*.cpp, written against the same
// API, timed inside the process after the JIT has warmed up. Prints "name<TAB>nanoseconds per operation".
// The JDK would have the raw collections and the Integer constructor replaced; the twins keep the API they
// mirror.
@SuppressWarnings({ "removal", "unchecked", "rawtypes" })
public final class Bench {
    interface Workload { long run(); }

    static long sink;

    static long stringBuffer() {
        StringBuffer b = new StringBuffer();
        for (int i = 0; i < 1000; i++) { b.append("item"); b.append(i); b.append(','); }
        return b.toString().length();
    }

    static long integerFormatParse() {
        long sum = 0;
        for (int i = -500; i < 500; i++) {
            String s = Integer.toString(i * 7919);
            sum += Integer.parseInt(s);
        }
        return sum;
    }

    static long doubleFormatParse() {
        double sum = 0;
        for (int i = 0; i < 200; i++) {
            String s = Double.toString(i / 7.0);
            sum += Double.parseDouble(s);
        }
        return (long) sum;
    }

    static final String HAYSTACK;
    static {
        StringBuffer b = new StringBuffer();
        for (int i = 0; i < 100; i++) b.append("the quick brown fox jumps over the lazy dog ");
        HAYSTACK = b.toString();
    }

    static long stringSearchCompare() {
        long n = 0;
        n += HAYSTACK.indexOf("lazy cat");
        n += HAYSTACK.lastIndexOf('q');
        n += HAYSTACK.indexOf('z', 100);
        n += HAYSTACK.compareTo("the quick brown fox jumps over the lazy dog");
        n += HAYSTACK.equals(HAYSTACK.substring(0)) ? 1 : 0;
        n += HAYSTACK.startsWith("the quick") ? 1 : 0;
        return n;
    }

    // Grows by ten slots when full, as ours does; Java's own default doubles.
    static long vector() {
        Vector v = new Vector(0, 10);
        Integer boxed = new Integer(1);
        for (int i = 0; i < 1000; i++) v.addElement(boxed);
        long n = 0;
        for (int i = 0; i < 1000; i++) n += v.elementAt(i) == boxed ? 1 : 0;
        while (!v.isEmpty()) v.removeElementAt(v.size() - 1);
        return n;
    }

    static final String[] KEYS = new String[500];
    static { for (int i = 0; i < KEYS.length; i++) KEYS[i] = "key" + i; }

    static long hashtable() {
        Hashtable t = new Hashtable();
        for (int i = 0; i < KEYS.length; i++) t.put(KEYS[i], KEYS[i]);
        long n = 0;
        for (int i = 0; i < KEYS.length; i++) n += t.get(KEYS[i]) != null ? 1 : 0;
        return n;
    }

    // Each object is kept in a shared ring until sixteen newer ones have been made, so it really exists and is
    // really dropped: an object that never escapes is elided by the JIT, which would measure nothing.
    static final Object[] RING = new Object[16];

    static long smallObjects() {
        Object[] ring = RING;
        long n = 0;
        for (int i = 0; i < 1000; i++) { Object o = new Object(); n += o != null ? 1 : 0; ring[i & 15] = o; }
        return n;
    }

    static long dataStreams() {
        try {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            DataOutputStream out = new DataOutputStream(bytes);
            for (int i = 0; i < 100; i++) { out.writeInt(i); out.writeUTF("question text " + i); }
            DataInputStream in = new DataInputStream(new ByteArrayInputStream(bytes.toByteArray()));
            long n = 0;
            for (int i = 0; i < 100; i++) { n += in.readInt(); n += in.readUTF().length(); }
            return n;
        } catch (java.io.IOException e) { throw new RuntimeException(e); }
    }

    static final Object LOCK = new Object();
    static long counter;

    static long syncUncontended() {
        for (int i = 0; i < 1000; i++) synchronized (LOCK) { counter++; }
        return counter;
    }

    static long syncContended() {
        Thread other = new Thread(new Runnable() { public void run() { syncUncontended(); } });
        other.start();
        syncUncontended();
        try { other.join(); } catch (InterruptedException e) { }
        return counter;
    }

    static long threadStartJoin() {
        Thread t = new Thread(new Runnable() { public void run() { } });
        t.start();
        try { t.join(); } catch (InterruptedException e) { }
        return 1;
    }

    static double measure(Workload w, long nanos) {
        long ops = 0;
        long start = System.nanoTime();
        long end = start + nanos;
        long now;
        do { sink += w.run(); ops++; } while ((now = System.nanoTime()) < end);
        return (double) (now - start) / ops;
    }

    public static void main(String[] args) {
        String[] names = { "StringBuffer", "IntegerFormatParse", "DoubleFormatParse", "StringSearchCompare", "Vector",
            "Hashtable", "SmallObjects", "DataStreams", "SyncUncontended", "SyncContended", "ThreadStartJoin" };
        Workload[] workloads = { Bench::stringBuffer, Bench::integerFormatParse, Bench::doubleFormatParse,
            Bench::stringSearchCompare, Bench::vector, Bench::hashtable, Bench::smallObjects, Bench::dataStreams,
            Bench::syncUncontended, Bench::syncContended, Bench::threadStartJoin };
        String only = args.length > 0 ? args[0] : null;
        for (int i = 0; i < names.length; i++) {
            if (only != null && !only.equals(names[i])) continue;
            measure(workloads[i], 1_000_000_000L); // warm-up: let the JIT compile the workload
            // The median of three one-second runs, as the C++ side reports, so one collection or
            // recompilation does not decide the figure.
            double[] runs = new double[3];
            for (int r = 0; r < runs.length; r++) runs[r] = measure(workloads[i], 1_000_000_000L);
            java.util.Arrays.sort(runs);
            System.out.println(names[i] + "\t" + runs[1]);
        }
        if (sink == 42) System.out.println();
    }
}
