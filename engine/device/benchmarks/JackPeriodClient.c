/* linqora-bench-jack-client: the JACK2 side of scripts/bench-audio.sh. One
 * client with as many ports as the editor-side peer sees (20 in, 8 out by
 * default, a Pembrak's), each connected to the server's dummy ports, doing per
 * period what the peer does: take the input buffers, write silence to the
 * outputs. It prints "periods <n>" every second and once more when it ends
 * (SIGINT or SIGTERM), so that the script sees it stream.
 *
 *   linqora-bench-jack-client [--server NAME] [--inputs N] [--outputs N]
 */

#include <jack/jack.h>

#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define MAX_PORTS 64

static jack_port_t* inputs[MAX_PORTS];
static jack_port_t* outputs[MAX_PORTS];
static int inputCount = 20;
static int outputCount = 8;
static atomic_ulong periods;
static volatile sig_atomic_t stopRequested;

static void requestStop(int signalNumber)
{
    (void) signalNumber;
    stopRequested = 1;
}

static int process(jack_nframes_t frames, void* arg)
{
    (void) arg;
    for (int i = 0; i < inputCount; ++i)
        (void) jack_port_get_buffer(inputs[i], frames);
    for (int i = 0; i < outputCount; ++i)
        memset(jack_port_get_buffer(outputs[i], frames), 0, sizeof(jack_default_audio_sample_t) * frames);
    atomic_fetch_add_explicit(&periods, 1, memory_order_relaxed);
    return 0;
}

static void serverGone(void* arg)
{
    (void) arg;
    stopRequested = 1;
}

static int parseCount(const char* text)
{
    const int value = atoi(text);
    return value >= 0 && value <= MAX_PORTS ? value : -1;
}

/* Connects port i of ours to the server's physical port i of the other direction, where there is one. */
static void connectPorts(jack_client_t* client, jack_port_t** ours, int count, unsigned long physicalFlags, int ourPortIsInput)
{
    const char** physical = jack_get_ports(client, NULL, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | physicalFlags);
    if (physical == NULL)
        return;
    for (int i = 0; i < count && physical[i] != NULL; ++i)
    {
        const char* source = ourPortIsInput ? physical[i] : jack_port_name(ours[i]);
        const char* destination = ourPortIsInput ? jack_port_name(ours[i]) : physical[i];
        if (jack_connect(client, source, destination) != 0)
            fprintf(stderr, "linqora-bench-jack-client: cannot connect %s to %s\n", source, destination);
    }
    jack_free(physical);
}

int main(int argc, char** argv)
{
    const char* serverName = NULL;
    for (int i = 1; i < argc; ++i)
    {
        if (strcmp(argv[i], "--server") == 0 && i + 1 < argc)
            serverName = argv[++i];
        else if (strcmp(argv[i], "--inputs") == 0 && i + 1 < argc)
            inputCount = parseCount(argv[++i]);
        else if (strcmp(argv[i], "--outputs") == 0 && i + 1 < argc)
            outputCount = parseCount(argv[++i]);
        else
        {
            fprintf(stderr, "usage: linqora-bench-jack-client [--server NAME] [--inputs N] [--outputs N]\n");
            return 2;
        }
    }
    if (inputCount < 0 || outputCount < 0)
    {
        fprintf(stderr, "linqora-bench-jack-client: port counts are 0..%d\n", MAX_PORTS);
        return 2;
    }

    jack_status_t status;
    const jack_options_t options = serverName != NULL ? (JackNoStartServer | JackServerName) : JackNoStartServer;
    jack_client_t* client = jack_client_open("linqora-bench", options, &status, serverName);
    if (client == NULL)
    {
        fprintf(stderr, "linqora-bench-jack-client: no JACK server (status 0x%x)\n", (unsigned) status);
        return 1;
    }

    char name[32];
    for (int i = 0; i < inputCount; ++i)
    {
        snprintf(name, sizeof(name), "in_%d", i + 1);
        inputs[i] = jack_port_register(client, name, JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    }
    for (int i = 0; i < outputCount; ++i)
    {
        snprintf(name, sizeof(name), "out_%d", i + 1);
        outputs[i] = jack_port_register(client, name, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    }
    for (int i = 0; i < inputCount; ++i)
        if (inputs[i] == NULL)
            return 1;
    for (int i = 0; i < outputCount; ++i)
        if (outputs[i] == NULL)
            return 1;

    jack_set_process_callback(client, process, NULL);
    jack_on_shutdown(client, serverGone, NULL);
    signal(SIGINT, requestStop);
    signal(SIGTERM, requestStop);
    if (jack_activate(client) != 0)
    {
        fprintf(stderr, "linqora-bench-jack-client: cannot activate\n");
        return 1;
    }
    connectPorts(client, inputs, inputCount, JackPortIsOutput, 1);
    connectPorts(client, outputs, outputCount, JackPortIsInput, 0);
    printf("streaming: %d inputs, %d outputs, %u frames at %u Hz\n", inputCount, outputCount,
           (unsigned) jack_get_buffer_size(client), (unsigned) jack_get_sample_rate(client));
    fflush(stdout);

    while (! stopRequested)
    {
        sleep(1);
        printf("periods %lu\n", atomic_load(&periods));
        fflush(stdout);
    }
    jack_client_close(client);
    printf("periods %lu\n", atomic_load(&periods));
    return 0;
}
