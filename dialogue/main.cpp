#include "console.h"
#include "dialogue.h"

int
main(void)
{
	confd(0, 1);
	int status = dialogue();
	/* Output that could not be written is a failure, not a success. */
	return conclose() == 0 ? status : 1;
}
